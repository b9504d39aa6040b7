#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Handle.h"
#include "ui/dialogs/Dialog.h"

namespace qb {

class Button;
class Text;

// The level information window: the level's number, stars, land name and picture, a story
// button on chapter levels and the play button.
class LevelInfo : public Dialog {
public:
    // "  ﺔﻠﺣﺮﻣ": the word for stage in presentation forms and visual order, after the number.
    static constexpr const char* kStageSuffix = "  \uFE94\uFEE0\uFEA3\uFEAE\uFEE3";

    Handle<Text> levelNumberTxt;
    Handle<GameObject> Star1, Star2, Star3;
    std::vector<int> levelImages;                   // picture (land art) by land
    std::function<void(int land)> showLandPicture;  // draws the land's picture in the window
    std::vector<std::string> landNames;
    Handle<Text> landNameText;
    std::vector<int> levelHasStoryNumber;
    Handle<GameObject> storyButton;
    Handle<Button> storyBtn;
    int levelNumber = 1;
    int selectedLevelNumber = 1;

    void Start() override;
    void OpenLevel();
    void ClosePanel();
    void LoadStory(int sceneIndex);

    // The land (0..6) of level n for the chapter levels s.
    static int LandIndex(int n, const std::vector<int>& s);
    static const std::vector<std::string>& DefaultLandNames();
};

}  // namespace qb
