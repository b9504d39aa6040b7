/*
 * Runs the leaderboard panel from opening to filled table. OnEnable shows the loading indicator
 * and starts Load, which signs in, posts the score and fetches the page, then ends in either
 * ShowRows or ShowMessage; both switch the indicator off. The league panel overrides Load and
 * reuses the other steps. The results of the server calls travel in shared pointers held by both
 * the routine and its callbacks.
 */
#include "services/PlayFabLeaderboardController.h"

#include <memory>

#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progress/GameDataController.h"
#include "services/GPGD.h"
#include "services/OnlineSettings.h"
#include "ui/CExtension.h"
#include "ui/ScrollRect.h"
#include "ui/Sound.h"

namespace qb {

namespace {
void SetShown(const Handle<GameObject>& h, bool on) {
    if (GameObject* g = h.get()) g->SetActive(on);
}
constexpr Color kPromote{214, 244, 222, 255};
constexpr Color kDemote{252, 222, 222, 255};
}  // namespace

void PlayFabLeaderboardController::OnEnable() {
    if (setMapScroll) setMapScroll(false);
    SetShown(leaderboardPanel, false);
    SetShown(loading, true);
    // Hides a message left from the last time the panel was open.
    if (Text* s = statusText.get()) s->gameObject()->SetActive(false);
    // Load is virtual, so a derived panel runs its own version from here.
    StartRoutine(Load());
}

void PlayFabLeaderboardController::OnDisable() {
    if (setMapScroll) setMapScroll(true);
}

// Leaves true in ok once the player is signed in, and false when there is no network or the
// sign-in fails.
Routine PlayFabLeaderboardController::SignInAndPost(std::shared_ptr<bool> ok) {
    *ok = false;
    if (!OnlineSettings::NetworkReachable()) co_return;
    if (!ServerSession::SignedIn()) {
        co_await ServerSession::SignIn([ok](bool in) { *ok = in; });
        if (!*ok) co_return;
    }
    *ok = true;
    GameDataController* data = GameDataController::instance.get();
    // Awaited, so a caller fetches its table only after the post has ended. No callback is passed:
    // a failed post does not change ok, and the table is still fetched.
    co_await ServerSession::PostScore(GPGD::PlayerTotalScore(), data ? data->currentLevel : 0, nullptr);
}

Routine PlayFabLeaderboardController::Load() {
    auto ok = std::make_shared<bool>(false);
    co_await SignInAndPost(ok);
    auto page = std::make_shared<std::optional<LeaderboardPage>>();
    if (*ok)
        co_await ServerSession::FetchLeaderboard([page](std::optional<LeaderboardPage> p) { *page = std::move(p); });
    // Empty after a failed sign-in as well as after a failed fetch.
    if (!*page) {
        ShowMessage("لا يوجد اتصال بالخادم. تحقق من الشبكة ثم حاول مرة أخرى.");
        co_return;
    }
    ShowRows((*page)->top, (*page)->me);
}

void PlayFabLeaderboardController::ShowMessage(const std::string& text) {
    SetShown(loading, false);
    SetShown(leaderboardPanel, false);
    if (Text* s = statusText.get()) {
        s->gameObject()->SetActive(true);
        CExtension::SetText(s, text);
    }
    if (Sound* snd = Sound::instance.get()) snd->Play(Sound::Others::alert, 1.0f);
}

// Rebuilds the table from nothing at each call: old rows are destroyed, new ones made from
// listingPrefab, then the player's own row is filled in. Without a container or prefab the rows
// are skipped, but the empty-table message and the own row are still handled.
void PlayFabLeaderboardController::ShowRows(const std::vector<BoardRow>& rows, const std::optional<BoardRow>& me,
                                            const std::function<int(const BoardRow&)>& zoneOf) {
    SetShown(loading, false);
    SetShown(leaderboardPanel, true);
    for (auto& r : rows_)
        if (GameObject* g = r.get()) Engine::Get().Destroy(g);
    rows_.clear();
    GameObject* container = listingContainer.get();
    if (container && listingPrefab) {
        // At least the view's height, so a short table starts at the top.
        float h = rowHeight * static_cast<float>(rows.size());
        if (GameObject* view = container->parent()) h = std::max(h, view->transform.size().y);
        // Ten rows of 128 need 1280; in a view 1500 high the container becomes 1500 instead. It is
        // never lower than one row, even when the table is empty.
        container->transform.SetSize({container->transform.size().x, std::max(h, rowHeight)});
        for (size_t i = 0; i < rows.size(); ++i) {
            GameObject* row = listingPrefab(container);
            if (!row) continue;
            row->name = "Row_" + std::to_string(i + 1);
            row->transform.anchorMin = row->transform.anchorMax = {0.5f, 1};
            // Rows hang from the container's top edge by their middle, assuming a centred pivot:
            // with a height of 128 the first sits at -64, the second at -192.
            row->transform.anchoredPosition = {0, -rowHeight * (static_cast<float>(i) + 0.5f)};
            if (auto* l = row->GetComponent<LearderboardListing>()) {
                // Sprites already set on the prefab win over the panel's, while the yeh pair is
                // always taken from the panel. This has to come before Fill, which uses them.
                if (l->badges.empty()) l->badges = badges;
                if (l->avatarIcons.empty()) l->avatarIcons = avatarIcons;
                l->y = y;
                l->y_temp = y_temp;
                l->Fill(rows[i]);
            }
            // The player is matched by id, as names can repeat or be empty.
            if (me && rows[i].id == me->id) row->name = "Row_Me";
            if (zoneOf)
                if (int z = zoneOf(rows[i]))
                    if (auto* img = row->GetComponent<Image>()) {
                        img->color = z == 1 ? kPromote : kDemote;
                        // Drops the gradient's lower colour so that the zone colour stands alone.
                        img->gradientBottom.reset();
                    }
            row->SetActive(true);
            // Kept as a handle, so the next call can tell whether the row still exists before
            // destroying it.
            rows_.emplace_back(row);
        }
        // The view starts at the first place.
        if (GameObject* view = container->parent())
            if (auto* scroll = view->GetComponent<ScrollRect>()) scroll->SetVerticalNormalizedPosition(1);
    }
    // The panel stays visible here, unlike in ShowMessage, and no alert sounds.
    if (rows.empty()) {
        if (Text* s = statusText.get()) {
            s->gameObject()->SetActive(true);
            // «لا أحد في الجدول بعد»
            CExtension::SetText(s, "لا أحد في الجدول بعد");
        }
    }
    // The player's own row.
    BoardRow own = me.value_or(BoardRow{});
    // Without an own row these labels, the badge and the avatar keep what they showed before.
    if (me) {
        std::string name = LearderboardListing::DisplayName(own);
        // The same letter replacement as in the table rows, so the name reads alike in both
        // places. An empty y would match at every position, hence the check.
        for (size_t p = name.find(y); !y.empty() && p != std::string::npos; p = name.find(y, p + y_temp.size()))
            name.replace(p, y.size(), y_temp);
        CExtension::SetText(currentPlayerNameText.get(), name);
        CExtension::SetText(currentPlayerDeegreText.get(), std::to_string(own.rank));
        CExtension::SetText(currentPlayerScoreText.get(), std::to_string(own.score));
        if (Image* b = currentPlayerBadge.get()) {
            // A badge needs both a rank from 1 to 3 and a sprite for it; otherwise it is hidden.
            bool top3 = own.rank >= 1 && own.rank <= 3 && static_cast<size_t>(own.rank) <= badges.size();
            b->gameObject()->SetActive(top3);
            if (top3) {
                b->color = badges[static_cast<size_t>(own.rank - 1)].top;
                b->gradientBottom = badges[static_cast<size_t>(own.rank - 1)].bottom;
            }
        }
        if (Image* a = avatarImage.get())
            if (own.avatar >= 1 && static_cast<size_t>(own.avatar) <= avatarIcons.size()) {
                // Avatar numbers start at 1, so number 2 uses entry 1. A 0 leaves the picture
                // alone here, whereas a table row picks one at random.
                a->color = avatarIcons[static_cast<size_t>(own.avatar - 1)].top;
                a->gradientBottom = avatarIcons[static_cast<size_t>(own.avatar - 1)].bottom;
            }
    }
}

}  // namespace qb
