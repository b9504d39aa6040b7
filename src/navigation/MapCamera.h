#pragma once
#include "platform/Math.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace qb {

class Camera;

// The map's camera: dragged by one finger, it flies on with inertia after release and always
// stays inside the map's bounds. The locate button flies it back to the character.
class MapCamera : public Component {
public:
    static inline Handle<MapCamera> instance;
    static constexpr float kFlingDecay = 10;  // per second
    // A finger held still this long before it lifts leaves the map still.
    static constexpr float kStillSeconds = 0.05f;
    static constexpr float kFlingDivisor = 30;  // metres per frame = velocity / 30
    static constexpr float kGpsSpeed = 110;     // metres per second

    Rect Bounds{-540, 0, 1080, 1920};  // world units
    bool canScroll = true;
    bool canMoveGps = true;
    Handle<GameObject> character;
    Vec2 velocity;  // reference pixels per frame, y up

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    void Update() override;

    // Places the camera (clamped); z is always 0.
    void SetPosition(Vec2 p);
    Vec2 Clamp(Vec2 p) const;
    void Gps();
    bool touched() const { return touched_; }

    // Output size in pixels (the window, or the reference size without one).
    static void ScreenSize(int& w, int& h);

private:
    Camera* cam() const;
    Vec2 prev_;
    bool touched_ = false;
    float stillFor_ = 0;
};

}  // namespace qb
