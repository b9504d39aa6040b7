#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Handle.h"

namespace qb {

// Creates the hand tutorial prepared for a level when the level starts (levels 1, 2, 6 and 11;
// every time they are played). The game screen asks for it once its start panel has played.
class TutorialController : public Component {
public:
    static inline Handle<TutorialController> instance;
    std::vector<Prefab> tutorialsObjs;
    Handle<GameObject> parent;  // where tutorials are made (null: scene root)
    // The level's start panel, shown this long after the game screen starts.
    Handle<GameObject> preLevelInfo;
    float showPreLevelInfoAfter = 0.75f;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    // Index into tutorialsObjs for a 0-based level, or -1 for none.
    static int TemplateFor(int levelNumber);
    // The created tutorial, or null.
    GameObject* TutorialsManager(int levelNumber);
};

}  // namespace qb
