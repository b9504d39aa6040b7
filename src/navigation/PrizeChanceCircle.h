#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/Math.h"
#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Handle.h"

namespace qb {

class Text;

// The genie-lamp prize screen: lamps circle a centre until the player picks one; the chosen lamp
// flies to the centre and on to the show point, the lamp is revealed with its prize, particles
// follow, and the game returns to the map.
class PrizeChanceCircle : public Component {
public:
    static constexpr float kRevealSeconds = 8;
    static constexpr float kParticleSeconds = 6;

    std::vector<Handle<GameObject>> genieLamp;
    Handle<GameObject> centerPoint;
    float rotateSpeed = 1.2f;  // degrees per frame
    Handle<GameObject> centerFx;
    Handle<GameObject> genieShowPoint;
    Handle<GameObject> winParticlePoint;
    Handle<GameObject> genieLampShow;
    Prefab genieLampDestroyFx;
    Prefab magicBlueFx;
    Prefab winParticle;
    Handle<Text> prizeText;
    std::string prizeLine;  // what the revealed lamp says (the exam's coins)

    bool canRotate = false;
    Handle<GameObject> selectedGenieObj;

    void Start() override;
    void Update() override;

    void GenieBtnClick(int btnNum);
    void OnSelectedGenieLamMoveComplete();
    void OnCenterFxMoveComplete();
    void WinParticle();
    void GoToIntroScene();

private:
    struct Flight {
        Handle<GameObject> obj;
        std::vector<Vec2> path;
        float speed = 0;  // reference units per frame
        size_t leg = 0;
        std::function<void()> done;
    };
    void Fly(GameObject* obj, Vec2 to, float speed, std::function<void()> done);
    Flight flight_;
    bool flying_ = false;
};

}  // namespace qb
