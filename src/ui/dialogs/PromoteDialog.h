#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "ui/dialogs/Dialog.h"

namespace qb {

class Text;
class InputField;
class Image;

// The player profile: player level, rank title from the word-stack score, total score and name.
class PromoteDialog : public Dialog {
public:
    Handle<Text> userLevel;
    Handle<Text> userNickname;
    Handle<Text> totalPoint;
    Handle<Text> showTxt;
    std::vector<std::string> Nicknames;  // ten titles, lowest rank first
    int userCurrentLevel = 0;
    Handle<GameObject> loadingPanel;
    Handle<InputField> userInputFiled;
    const std::string y = "ی";       // Persian yeh
    const std::string y_temp = "ي";  // Arabic yeh
    // The rank table's cells, rank 1 first; the player's rank is lit.
    std::vector<Handle<Image>> rankCells;

    // Lowest word-stack score of each rank, rank 1 first.
    static constexpr int kRankFloors[10] = {0, 100, 300, 800, 1500, 3000, 5000, 9000, 13000, 17000};
    // Rank 1..10 of a word-stack score.
    static int RankFor(int wordStackScore);

    void Start() override;
    void OnEnable() override;
    // Shows what is being typed as the display name.
    void InputFixPersian(const std::string& typed);
    // Where a typed display name goes when the window closes (the game's server).
    static inline std::function<void(const std::string&)> nameChosen;
    void OnCloseClick();

private:
    void Refresh();
    bool listening_ = false;
};

}  // namespace qb
