/*
 * Runs the lobby as a chain of routines: Start leads to ProbeStep, which checks the connection and
 * goes on to LoadExam. A failure in either schedules TryAgain, which starts over from ProbeStep.
 * EnterExam probes once more, stores the exam's number and address in GameDataController and only
 * then changes scene.
 */
#include "navigation/DailyMissionSceneController.h"

#include <cstdio>
#include <memory>

#include "navigation/LevelLoader.h"
#include "platform/core/GameObject.h"
#include "platform/net/HttpRequest.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "progress/CurrencyHandler.h"
#include "progress/GameDataController.h"
#include "rewards/TimeManager.h"
#include "services/DailyTableView.h"
#include "services/OnlineSettings.h"
#include "services/ServerSession.h"
#include "ui/CExtension.h"
#include "ui/CUtils.h"
#include "ui/Sound.h"
#include "ui/Timer.h"
#include "ui/dialogs/DialogController.h"

namespace qb {

namespace {
void SetShown(const Handle<GameObject>& h, bool on) {
    if (GameObject* g = h.get()) g->SetActive(on);
}
void Play(Sound::Others s) {
    if (Sound* snd = Sound::instance.get()) snd->Play(s, 1.0f);
}
// "2026-12-24" as "24 ديسمبر 2026" (the labels' font has no hyphen).
std::string DateInWords(const std::string& date) {
    static const char* kMonths[] = {"يناير", "فبراير", "مارس",   "أبريل",  "مايو",   "يونيو",
                                    "يوليو", "أغسطس",  "سبتمبر", "أكتوبر", "نوفمبر", "ديسمبر"};
    int y = 0, m = 0, d = 0;
    // Text that does not parse, or a month outside 1 to 12, comes back unchanged, which also keeps
    // the array index in range. Leading zeros go: "2026-03-05" starts with 5.
    if (std::sscanf(date.c_str(), "%d-%d-%d", &y, &m, &d) != 3 || m < 1 || m > 12) return date;
    return std::to_string(d) + " " + kMonths[m - 1] + " " + std::to_string(y);
}
}  // namespace

void DailyMissionSceneController::Awake() {
    if (!instance) instance = this;
}

void DailyMissionSceneController::OnDestroy() {
    // Only the holder clears the slot; a second controller that never took it must leave it alone.
    if (instance.get() == this) instance = nullptr;
}

void DailyMissionSceneController::Start() { StartRoutine(StartTask()); }

Routine DailyMissionSceneController::StartTask() {
    SetShown(loadingPanel, true);
    // Stays disabled until LoadExam has an exam that was not played yet.
    if (Button* b = enterButton.get()) b->interactable = false;
    co_await EndOfFrame();
    co_await ProbeStep();
}

// The answer goes out through the shared flag, which is false until a probe succeeds. Tries that
// stop early for lack of a network are counted too.
Routine DailyMissionSceneController::Probe(std::shared_ptr<bool> ok) {
    ++probes_;
    *ok = false;
    if (!OnlineSettings::NetworkReachable()) co_return;
    GameDataController* data = GameDataController::instance.get();
    std::string base = data && !data->networkStatusUrl.empty() ? data->networkStatusUrl : OnlineSettings::StatusUrl();
    auto req = HttpRequest::Get(LevelLoader::ProbeUrl(base), {}, OnlineSettings::TimeoutSeconds());
    // A successful reply is not enough: the body must also contain the marker text, so a different
    // page answering in its place counts as offline.
    co_await WaitUntil([req] { return req->done(); });
    *ok = req->ok() && req->body.find("schema.org/WebPage") != std::string::npos;
}

Routine DailyMissionSceneController::ProbeStep() {
    auto ok = std::make_shared<bool>(false);
    co_await Probe(ok);
    if (!*ok) {
        // The retry repeats the whole step, and the loading panel stays up in the meantime.
        Timer::Schedule(this, kRetrySeconds, [this] { TryAgain(); });
        if (DailyTableView* v = dailyTable.get()) v->Show(std::nullopt);
        if (DialogController* d = DialogController::instance.get()) d->ShowDialog(noInternet, dialogShow);
        SetShown(loadingPanel, true);
        co_return;
    }
    // Must come before LoadExam, which ends by waiting for this manager's `fetching` to drop.
    if (TimeManager* t = TimeManager::sharedInstance.get()) t->StartScene();
    co_await LoadExam();
}

void DailyMissionSceneController::TryAgain() { StartRoutine(ProbeStep()); }

Routine DailyMissionSceneController::LoadExam() {
    auto info = std::make_shared<std::optional<DailyExamInfo>>();
    // The callback writes into shared storage, so the result is still there when the routine
    // resumes.
    co_await ServerSession::FetchDailyExam([info](std::optional<DailyExamInfo> e) { *info = std::move(e); });
    SetShown(loadingPanel, false);
    if (!*info) {
        CExtension::SetText(infoText.get(), "تعذّر تحميل مهمة اليوم. حاول مرة أخرى بعد قليل.");
        if (DailyTableView* v = dailyTable.get()) v->Show(std::nullopt);
        // Goes back through the probe, so a lost connection is noticed before the exam is asked
        // for again.
        Timer::Schedule(this, kRetrySeconds, [this] { TryAgain(); });
        co_return;
    }
    examNumber = static_cast<int>((*info)->exam);
    examUrl = OnlineSettings::ApiUrl("/api/daily");
    // Compares the last exam number kept on the device with today's; a match swaps the text and
    // keeps the enter button disabled.
    bool played = CurrencyHandler::GetUserlastUserExamNumber() == examNumber;
    std::string text = "مهمة يوم " + DateInWords((*info)->date) + "\n" + std::to_string((*info)->levels.size()) +
                       " مراحل: اكتشف كلماتها بأسرع ما تستطيع";
    if (played) text = "أدّيت مهمة اليوم. عُد غداً لمهمة جديدة!";
    CExtension::SetText(infoText.get(), text);
    if (Button* b = enterButton.get()) b->interactable = !played;
    if (DailyTableView* v = dailyTable.get()) v->Load(examNumber);
    // The server's time once it is in.
    TimeManager* t = TimeManager::sharedInstance.get();
    if (t) {
        Handle<TimeManager> th(t);
        // Waited for last, so the exam text and button do not depend on the clock. The wait also
        // ends if the manager goes away, hence the second check of the handle. The first five
        // characters are shown: "14:05:33" would read "14:05".
        co_await WaitUntil([th] { return !th || !th->fetching; });
        if (th && th->lastFetchOk) CExtension::SetText(timeText.get(), "الوقت الآن " + th->currentTime.substr(0, 5));
    }
}

void DailyMissionSceneController::EnterExam() {
    SetShown(loadingPanel, true);
    Play(Sound::Others::Button);
    StartRoutine(Enter());
}

// Probes again because the connection may have dropped since the lobby loaded. An exam number of 0
// means none was loaded, and it is turned away with the same dialog.
Routine DailyMissionSceneController::Enter() {
    auto ok = std::make_shared<bool>(false);
    co_await Probe(ok);
    if (!*ok || examNumber <= 0) {
        if (DialogController* d = DialogController::instance.get()) d->ShowDialog(noInternet, dialogShow);
        SetShown(loadingPanel, false);
        Play(Sound::Others::alert);
        co_return;
    }
    SetShown(loadingPanel, false);
    if (GameDataController* data = GameDataController::instance.get()) {
        // Saved before the scene changes: ExamController::Begin compares this number with the
        // server's to notice that a new day's exam has started.
        data->lastUserExamNumber = examNumber;
        data->examUrl = examUrl;
        data->Save();
    }
    CUtils::LoadScene(kExamScene, true);
}

void DailyMissionSceneController::GoToIntroScene() {
    Play(Sound::Others::Button);
    CUtils::LoadScene(0, true);
}

}  // namespace qb
