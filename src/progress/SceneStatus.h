#pragma once
#include "platform/core/Component.h"

namespace qb {

// Hand-off flags between the game screen, the pause dialog and the level map. A SceneStatus
// component clears the three flags when it is created.
class SceneStatus : public Component {
public:
    static inline bool isGameLoadAfterWinLevel = false;
    static inline bool isGameLoadFromLastLevel = false;
    static inline bool isGameLoadAfterPause = false;
    static inline int winLevelNum = 0;
    static inline int curLevelNum = 0;

    void Awake() override {
        isGameLoadAfterWinLevel = false;
        isGameLoadFromLastLevel = false;
        isGameLoadAfterPause = false;
    }
};

}  // namespace qb
