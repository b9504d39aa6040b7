/*
 * Asks the server once, at start, which version is current and opens the update window when the
 * answer differs from this build's version. Being offline or a failed request ends the check
 * silently, leaving UpToDate true.
 */
#include "services/ExtraDialogsManager.h"

#include <random>

#include "platform/Log.h"
#include "platform/net/HttpRequest.h"
#include "progress/GameVersion.h"
#include "services/OnlineSettings.h"
#include "ui/CUtils.h"
#include "ui/dialogs/DialogController.h"

namespace qb {

void ExtraDialogsManager::Awake() {
    if (!instance) instance = this;
}

void ExtraDialogsManager::OnDestroy() {
    if (instance.get() == this) instance = nullptr;
}

void ExtraDialogsManager::Start() { StartRoutine(Check()); }

bool ExtraDialogsManager::OffersUpdate(const std::string& fileText, const std::string& ourVersion) {
    std::string v = fileText;
    if (!v.empty() && v.back() == '\n') v.pop_back();
    // The line feed goes first, so "1.2\r\n" is reduced to "1.2" in two steps.
    if (!v.empty() && v.back() == '\r') v.pop_back();
    // Versions are compared as text with no ordering, so an older number in the file counts as an
    // update too.
    return v != ourVersion && v.find('.') != std::string::npos;
}

Routine ExtraDialogsManager::Check() {
    if (!OnlineSettings::NetworkReachable()) co_return;
    std::uniform_int_distribution<int> pick(1000, 2999);
    std::string base = updateUrlCheck.empty() ? OnlineSettings::VersionUrl() : updateUrlCheck;
    // The varying query number makes a cached answer less likely.
    auto req =
        HttpRequest::Get(base + "?p=" + std::to_string(pick(CUtils::Random())), {}, OnlineSettings::TimeoutSeconds());
    co_await WaitUntil([req] { return req->done(); });
    if (!req->ok()) co_return;
    std::string ours = appVersion.empty() ? std::string(GameVersion::ANDROID) : appVersion;
    if (!OffersUpdate(req->body, ours)) co_return;
    Log::Info("version " + req->body.substr(0, 32) + " is out");
    // Set before the dialog lookup, so UpToDate turns false even when no window can be opened.
    updateSeen_ = true;
    if (DialogController* d = DialogController::instance.get()) d->ShowDialog(updateAppDialog, DialogShow::STACK);
}

}  // namespace qb
