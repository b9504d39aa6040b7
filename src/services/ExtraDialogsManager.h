#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"
#include "ui/dialogs/DialogType.h"

namespace qb {

// Offers the update window when the store has a newer version than this one: at start it reads
// the version file from the server.
class ExtraDialogsManager : public Component {
public:
    static inline Handle<ExtraDialogsManager> instance;
    DialogType updateAppDialog = DialogType::updateMenu;
    std::string updateUrlCheck;  // the version file; the server's when empty
    std::string appVersion;      // this build's version; the stored Android version when empty

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Whether the version file's text announces another version: it differs from ours once a
    // trailing line break is dropped, and it looks like a version (has a point).
    static bool OffersUpdate(const std::string& fileText, const std::string& ourVersion);
    // Whether the league (or any online contest) may take this build: false once the server
    // announced a newer version during this run.
    static bool UpToDate() { return !updateSeen_; }

private:
    Routine Check();
    static inline bool updateSeen_ = false;
};

}  // namespace qb
