#include "services/Sharing.h"

#include <random>

#include "platform/AtomicFile.h"
#include "platform/Log.h"
#include "platform/ProtectedPrefs.h"
#include "platform/core/Engine.h"
#include "platform/system/Clipboard.h"
#include "progress/CurrencyHandler.h"
#include "progress/GameDataController.h"
#include "ui/CUtils.h"

namespace qb {

std::string Sharing::ReferralCode() {
    std::string code = CurrencyHandler::GetPlayerReferral();
    if (!code.empty()) return code;
    // Letters only: labels show digits in their Arabic forms, which would change the code.
    static const char kAlphabet[] = "ABCDEFGHJKLMNPQRSTUVWXYZ";
    // From the device's entropy, not the game's seeded chance: every install gets its own code.
    std::random_device device;
    std::uniform_int_distribution<int> pick(0, static_cast<int>(sizeof(kAlphabet)) - 2);
    code = "QB";
    for (int i = 0; i < 6; ++i) code += kAlphabet[pick(device)];
    ProtectedPrefs::SetString("PlayerReferralId", code);
    return code;
}

std::string Sharing::StoreAddress() { return CUtils::StorePageUrl(kPackage); }

std::string Sharing::InvitationText(const std::string& message) {
    return message + " " + CurrencyHandler::GetPlayerReferral() + "\n" + StoreAddress();
}

void Sharing::Toast(const std::string& text) {
    if (toast) toast(text);
    Log::Info("toast: " + text);
}

bool Sharing::Invite(const std::string& message) {
    ReferralCode();
    const std::string text = InvitationText(message);
    const bool copied = Clipboard::SetText(text);
    GameDataController* data = GameDataController::instance.get();
    const auto folder = data ? data->dataDir() : Engine::Get().dataDir();
    const std::string picture = (folder / kPictureName).string();
    const bool saved = savePicture && savePicture(picture);
    if (saved) Log::Info("share picture: " + picture);
    // Without a clipboard (no window) the text is kept beside the picture.
    bool written = false;
    if (!copied) {
        const std::string bytes = text + "\n";
        written = AtomicFile::Write(folder / kTextName,
                                    std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
    }
    Log::Info(std::string("Share result: ") +
              (copied    ? "Copied"
               : written ? "Saved"
                         : "Failed") +
              ", selected app: " + (copied ? "clipboard" : "data folder"));
    if (copied && saved)
        Toast("نُسخت الدعوة مع رمزك، وحُفظت صورتها في مجلد اللعبة");
    else if (copied)
        Toast("نُسخت الدعوة مع رمزك، الصقها لأصدقائك");
    else if (written)
        Toast("حُفظت الدعوة وصورتها في مجلد اللعبة");
    else
        Toast("تعذّر حفظ الدعوة. رمزك: " + CurrencyHandler::GetPlayerReferral());
    return copied || written;
}

}  // namespace qb
