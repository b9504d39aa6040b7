#pragma once
#include <filesystem>

#include "platform/core/Component.h"

namespace qb {

// Moving progress between machines from inside the game: the settings window's export writes the
// whole progress to a file and says where; a progress file dropped on the window is checked and,
// after the player agrees, replaces the progress (the replaced one is kept aside) and the game
// starts again from the home screen.
class SaveTransfer : public Component {
public:
    void Update() override;  // picks up files dropped on the window

    static void ExportFromGame();
    static void OfferImport(const std::filesystem::path& file);
    // Where exported files go: the player's home folder, or the data folder without one.
    static std::filesystem::path ExportFolder();
};

}  // namespace qb
