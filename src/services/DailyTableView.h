#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"
#include "services/ServerSession.h"

namespace qb {

class Text;

// The daily mission's table on a screen: its first places and the player's own row (below them
// when the player is further down), in the leaderboard's row style, or a line saying why there is
// nothing to show.
class DailyTableView : public Component {
public:
    static inline const std::string kOffline = "لا يوجد اتصال بالخادم، فلا يظهر جدول اليوم الآن.";
    static inline const std::string kEmpty = "لم يسجّل أحد نتيجته اليوم بعد. كن الأول!";

    int topRows = 3;  // first places shown; the player's own row may add one line
    float rowHeight = 110;
    Prefab rowPrefab;             // one row (OnlineDialogs::BuildRow)
    Handle<GameObject> rowsArea;  // rows go down from its top
    Handle<Text> statusText;      // the message when there are no rows
    Handle<GameObject> loading;   // shown while the table is on its way

    // Fetches the table of `exam` (today's when 0) and shows it.
    void Load(std::int64_t exam = 0);
    // Shows a table as fetched (nothing: the offline line).
    void Show(const std::optional<DailyTable>& table);
    // The rows on screen, in order, as shown.
    const std::vector<BoardRow>& shown() const { return shown_; }

private:
    Routine LoadTask(std::int64_t exam);
    void Clear();
    void Message(const std::string& text);
    std::vector<Handle<GameObject>> rows_;
    std::vector<BoardRow> shown_;
};

}  // namespace qb
