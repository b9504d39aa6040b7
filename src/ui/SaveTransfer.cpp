/*
 * Runs progress export and import through dialogs and leaves the file work to ProgressTransfer. An
 * import takes two stages: Update passes each dropped path to OfferImport, which reads the file
 * and asks the player, and the yes button runs Import, which reads it again and applies it. Export
 * saves first, then writes the file from a short timer. The singletons are looked up at each stage
 * and may be null, in which case that stage ends early.
 */
#include "ui/SaveTransfer.h"

#include <cstdlib>
#include <variant>

#include "platform/Log.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "progress/GameDataController.h"
#include "progress/GameState.h"
#include "progress/ProgressTransfer.h"
#include "ui/CUtils.h"
#include "ui/Timer.h"
#include "ui/dialogs/DialogController.h"

namespace qb {

namespace fs = std::filesystem;

namespace {

// Without a dialog controller the message is dropped and onOk does not run.
void Tell(const std::string& text, std::function<void()> onOk = nullptr) {
    if (DialogController* d = DialogController::instance.get())
        d->ShowOkDialog("", text, std::move(onOk), DialogShow::REPLACE_CURRENT);
}

std::string LevelsAndCoins(const ProgressTransfer::Summary& s) {
    return "وفيه " + std::to_string(s.lastLevelCompleted) + " مرحلة مكتملة و" + std::to_string(s.coins) + " عملة";
}

void Import(const fs::path& file) {
    GameDataController* data = GameDataController::instance.get();
    if (!data) return;
    // Read afresh rather than handed over by OfferImport, because the file may have changed while
    // the question was open.
    auto read = ProgressTransfer::ReadFile(file);
    if (auto* why = std::get_if<std::string>(&read)) {
        Tell(*why);
        return;
    }
    std::string error;
    // An empty path means the import failed and error holds the text for the player; otherwise it
    // is where the replaced progress now lies.
    const fs::path aside = ProgressTransfer::Apply(std::get<ProgressTransfer::Package>(read), data->dataDir(), &error);
    if (aside.empty()) {
        Tell(error);
        return;
    }
    // The imported progress is read the way a start reads it, then the game begins again at home.
    GameState::unlockedWorld = GameState::unlockedSubWord = GameState::unlockedLevel = -1;
    data->SetUp(data->dataDir());
    Log::Info("Progress imported from " + file.string() + "; the replaced progress is in " + aside.string());
    Tell("تم استيراد التقدّم، وحُفظ تقدّمك السابق جانباً في مجلد بيانات اللعبة.", [] { CUtils::LoadScene(0, true); });
}

}  // namespace

fs::path SaveTransfer::ExportFolder() {
    // An unset, empty or non-directory HOME falls through to the data folder, or to the working
    // directory when there is no controller either.
    if (const char* home = std::getenv("HOME"); home && *home && fs::is_directory(home)) return home;
    GameDataController* data = GameDataController::instance.get();
    return data ? data->dataDir() : fs::path(".");
}

void SaveTransfer::ExportFromGame() {
    GameDataController* data = GameDataController::instance.get();
    DialogController* dialogs = DialogController::instance.get();
    if (!data || !dialogs) return;
    // A save still waiting for the end of this frame is written first.
    data->Save();
    // The controller is fetched again inside because it may be gone when the timer fires.
    Timer::Schedule(dialogs, 0.05f, [] {
        GameDataController* d = GameDataController::instance.get();
        if (!d) return;
        const fs::path file = ProgressTransfer::WriteCurrent(d->dataDir(), ExportFolder(), "quillet-blitz-progress");
        if (file.empty())
            Tell("تعذّر حفظ ملف التقدّم. تأكّد من وجود مساحة كافية ثم حاول مرة أخرى.");
        else {
            // The labels' font has Arabic letters only, so the path goes to the log.
            Log::Info("Progress exported to " + file.string());
            Tell(
                "حُفظ تقدّمك في ملف جديد في مجلدك الرئيسي. انقله إلى الجهاز الآخر، ثم اسحبه وأفلته على نافذة "
                "اللعبة هناك.");
        }
    });
}

void SaveTransfer::OfferImport(const fs::path& file) {
    auto read = ProgressTransfer::ReadFile(file);
    if (auto* why = std::get_if<std::string>(&read)) {
        Tell(*why);
        return;
    }
    GameDataController* data = GameDataController::instance.get();
    DialogController* d = DialogController::instance.get();
    if (!data || !d) return;
    const auto& incoming = std::get<ProgressTransfer::Package>(read).summary;
    const auto current = ProgressTransfer::SummariseCurrent(data->dataDir());
    // The handler copies the path, since the answer comes after this function has returned and its
    // reference argument may no longer be valid.
    d->ShowYesNoDialog(
        "استيراد التقدّم",
        "سيحلّ التقدّم الذي في الملف، " + LevelsAndCoins(incoming) + "، محلّ تقدّمك الحالي، " + LevelsAndCoins(current) +
            ". يُحفظ تقدّمك الحالي جانباً. هل تريد المتابعة؟",
        [file] { Import(file); }, nullptr, DialogShow::REPLACE_CURRENT);
}

void SaveTransfer::Update() {
    for (const std::string& path : Engine::Get().input().filesDroppedThisFrame()) OfferImport(path);
}

}  // namespace qb
