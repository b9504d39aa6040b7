#pragma once
#include <string>
#include <vector>

#include "game/GameLevel.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace qb {

class Animator;
class Text;

// Extra words: valid words of the level that are not answers. A new one flies a star into the
// lamp, joins the level's and the sub-world's lists and moves the coin goal on; one found before
// anywhere in the sub-world only shows a message.
class ExtraWord : public Component {
public:
    static inline Handle<ExtraWord> instance;

    std::vector<std::string> levelFindedextraWords;
    std::vector<std::string> globalExtraWords;
    std::vector<std::string> levelExtraWords;
    Handle<GameObject> existMessage;
    Handle<GameObject> beginPoint, endPoint;
    Handle<GameObject> lightEffect, genieLampSmokeFx, extraWordFx;
    int world = 0, subWorld = 0, level = 0;
    bool isMessageShowing = false;
    Handle<Text> flyText;
    Handle<GameObject> flyStar;
    Handle<GameObject> flyStarClone;
    int levelExtraWordsNumber = 0;
    Handle<Animator> extraWordLamp, extraWordLampRoot;
    GameLevel gameLevel;
    float flyTime = 0.9f;
    float messageAppearTime = 0.3f;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void SetThisLevelExtraWords(const GameLevel& level);
    void ProcessWorld(const std::string& w);
    void AddNewExtraWord(const std::string& w);
    void UpdateUI();
    int LevelFindedExtraWordNumber() const { return static_cast<int>(levelFindedextraWords.size()); }
    int LevelWordsNumber() const;
    int LevelCellsNumHasPoint() const;
    // The found-before message's appearance has ended.
    void OnMessageShowComplete();

private:
    void ShowExistMessage();
    void OnStarLanded();
    int messageShot_ = 0;
    int fxShot_ = 0;
};

}  // namespace qb
