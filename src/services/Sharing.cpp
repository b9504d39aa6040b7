/*
 * Builds the invitation text and delivers it on a desktop: to the clipboard, or to a text file
 * when the clipboard refuses it. Invite drives the rest, saving the picture through the
 * savePicture hook, logging the outcome and reporting it through Toast. Both hooks are static and
 * may be unset; the code then goes on without a picture or an on-screen message.
 */
#include "services/Sharing.h"

#include "platform/AtomicFile.h"
#include "platform/Log.h"
#include "platform/ProtectedPrefs.h"
#include "platform/core/Engine.h"
#include "platform/system/Clipboard.h"
#include "progress/CurrencyHandler.h"
#include "progress/GameDataController.h"
#include "ui/CUtils.h"

namespace qb {

std::string Sharing::ReferralCode() { return CurrencyHandler::GetPlayerReferral(); }

void Sharing::SetReferralCode(const std::string& code) {
    // The same code comes with each fetch, so an unchanged one skips the write to disk.
    if (code == CurrencyHandler::GetPlayerReferral()) return;
    ProtectedPrefs::SetString("PlayerReferralId", code);
    ProtectedPrefs::Save();
}

std::string Sharing::StoreAddress() { return CUtils::StorePageUrl(kPackage); }

std::string Sharing::InvitationText(const std::string& message) {
    return message + " " + CurrencyHandler::GetPlayerReferral() + "\n" + StoreAddress();
}

void Sharing::Toast(const std::string& text) {
    // With no hook set, the message still reaches the log.
    if (toast) toast(text);
    Log::Info("toast: " + text);
}

bool Sharing::Invite(const std::string& message) {
    const std::string text = InvitationText(message);
    const bool copied = Clipboard::SetText(text);
    GameDataController* data = GameDataController::instance.get();
    // The game data's folder comes first; the engine's folder serves while no GameDataController
    // exists.
    const auto folder = data ? data->dataDir() : Engine::Get().dataDir();
    const std::string picture = (folder / kPictureName).string();
    // False when no hook is set as well as when the hook fails; either way the invitation text
    // still goes out.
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
    // The picture does not count: an invitation that was copied without its picture is still a
    // success.
    return copied || written;
}

}  // namespace qb
