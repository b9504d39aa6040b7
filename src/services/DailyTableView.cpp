/*
 * Fetches one day's table and builds a row object for each entry shown. Load clears the view,
 * turns the loading indicator on and starts LoadTask, which waits for the server and passes the
 * result to Show. Show can also be called directly with a table, so it resets the view itself
 * before choosing between a message and the rows.
 */
#include "services/DailyTableView.h"

#include <memory>

#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/LearderboardListing.h"
#include "ui/CExtension.h"

namespace qb {

namespace {
void SetShown(const Handle<GameObject>& h, bool on) {
    if (GameObject* g = h.get()) g->SetActive(on);
}
constexpr Color kMine{255, 236, 170, 255}, kMineEdge{240, 196, 90, 255};
}  // namespace

void DailyTableView::Load(std::int64_t exam) {
    Clear();
    SetShown(loading, true);
    if (Text* t = statusText.get()) t->gameObject()->SetActive(false);
    StartRoutine(LoadTask(exam));
}

Routine DailyTableView::LoadTask(std::int64_t exam) {
    // The holder is shared with the callback because both need it across the wait. It starts
    // empty, so a fetch that delivers nothing ends in the offline line.
    auto table = std::make_shared<std::optional<DailyTable>>();
    co_await ServerSession::FetchDailyTable(exam, [table](std::optional<DailyTable> t) { *table = std::move(t); });
    Show(*table);
}

void DailyTableView::Clear() {
    for (auto& r : rows_)
        if (GameObject* g = r.get()) Engine::Get().Destroy(g);
    rows_.clear();
    shown_.clear();
}

void DailyTableView::Message(const std::string& text) {
    if (Text* t = statusText.get()) {
        t->gameObject()->SetActive(true);
        CExtension::SetText(t, text);
    }
}

void DailyTableView::Show(const std::optional<DailyTable>& table) {
    Clear();
    SetShown(loading, false);
    if (Text* t = statusText.get()) t->gameObject()->SetActive(false);
    if (!table) return Message(kOffline);
    if (table->rows.empty() && !table->me) return Message(kEmpty);
    // The count is capped by the table's size: with topRows at 3, a table of two rows gives two.
    // topRows must not be negative, since the cast would make it huge and lift the cap.
    std::vector<BoardRow> rows(
        table->rows.begin(), table->rows.begin() + std::min<size_t>(table->rows.size(), static_cast<size_t>(topRows)));
    bool meShown = false;
    if (table->me)
        for (const BoardRow& r : rows) meShown = meShown || r.id == table->me->id;
    // The player's own place follows when it is below the first places.
    if (table->me && !meShown) rows.push_back(*table->me);
    // Stored before the area and prefab are checked, so shown() reports the rows even when no
    // objects can be built.
    shown_ = rows;
    GameObject* area = rowsArea.get();
    if (!area || !rowPrefab) return;
    for (size_t i = 0; i < rows.size(); ++i) {
        GameObject* row = rowPrefab(area);
        if (!row) continue;
        bool mine = table->me && rows[i].id == table->me->id;
        row->name = mine ? "DailyRow_Me" : "DailyRow_" + std::to_string(i + 1);
        row->transform.anchorMin = row->transform.anchorMax = {0.5f, 1};
        // Places the row's middle below the area's top edge: with a height of 110, the first two
        // rows sit at -55 and -165.
        row->transform.anchoredPosition = {0, -rowHeight * (static_cast<float>(i) + 0.5f)};
        if (auto* l = row->GetComponent<LearderboardListing>()) l->Fill(rows[i]);
        if (mine)
            if (auto* img = row->GetComponent<Image>()) {
                img->color = kMine;
                img->gradientBottom = kMineEdge;
            }
        row->SetActive(true);
        rows_.emplace_back(row);
    }
}

}  // namespace qb
