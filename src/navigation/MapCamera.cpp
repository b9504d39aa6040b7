/*
 * Turns pointer input into camera movement over the map. While a finger is down, Update drags the
 * camera and records a velocity; once it lifts, the same method lets that velocity carry the
 * camera on and fade. Gps hands the camera to a path tween instead, with canMoveGps refusing a
 * second flight meanwhile. Drag and fling both go through SetPosition, which clamps to Bounds.
 */
#include "navigation/MapCamera.h"

#include <algorithm>

#include "navigation/LevelsMap.h"
#include "platform/core/Engine.h"
#include "platform/input/EventSystem.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Canvas.h"
#include "platform/render/Renderer2D.h"
#include "platform/tween/TweenManager.h"
#include "ui/CUtils.h"
#include "ui/Sound.h"

namespace qb {

void MapCamera::ScreenSize(int& w, int& h) {
    w = 540;
    h = 960;
    if (Engine::Exists()) Engine::Get().ScreenSize(w, h);
}

void MapCamera::Awake() { instance = this; }

void MapCamera::OnDestroy() {
    if (instance.get() == this) instance = nullptr;
}

void MapCamera::OnEnable() {
    canScroll = true;
    canMoveGps = true;
}

Camera* MapCamera::cam() const { return gameObject()->GetComponent<Camera>(); }

// Keeps the whole view inside Bounds, so the limits depend on the view size. With the default
// Bounds, a half height of 960 and a 540x960 screen, the view is 1080x1920 and the only position
// left is (0, 960). The upper limits are applied last, so they win when the view is larger than
// Bounds.
Vec2 MapCamera::Clamp(Vec2 p) const {
    int sw, sh;
    ScreenSize(sw, sh);
    Camera* c = cam();
    float h = 2 * (c ? c->orthographicSize : 960.0f);
    float w = h * static_cast<float>(sw) / static_cast<float>(sh);
    p.x = std::max(p.x, Bounds.x + w / 2);
    p.y = std::max(p.y, Bounds.y + h / 2);
    p.x = std::min(p.x, Bounds.x + Bounds.w - w / 2);
    p.y = std::min(p.y, Bounds.y + Bounds.h - h / 2);
    return p;
}

void MapCamera::SetPosition(Vec2 p) {
    Vec2 c = Clamp(p);
    gameObject()->transform.localPosition = {c.x, c.y, 0};
}

void MapCamera::Update() {
    if (!canScroll) return;
    Engine& engine = Engine::Get();
    Input& in = engine.input();
    Camera* c = cam();
    if (!c) return;
    int sw, sh;
    ScreenSize(sw, sh);
    float refScale = Canvas::ScaleFor(sw, sh);  // pixels per reference pixel
    bool down = in.GetMouseButtonDown(), held = in.GetMouseButton(), up = in.GetMouseButtonUp();
    Vec2 pos = in.mousePosition();
    if (down || held || up) {
        if (down) {
            prev_ = pos;
            velocity = {0, 0};
            touched_ = true;
            stillFor_ = 0;
        } else if (touched_ && pos.x == prev_.x && pos.y == prev_.y) {
            // A pause shorter than kStillSeconds keeps the last velocity, so a brief stall just
            // before release does not kill the fling.
            stillFor_ += engine.time().deltaTime;
            if (stillFor_ >= kStillSeconds) velocity = {0, 0};
        } else if (touched_) {
            stillFor_ = 0;
            if (!engine.events().IsPointerOverUIElement(pos)) {
                // Both points go through the same camera, so their difference is the finger's
                // travel in world units, and moving by it keeps the grabbed spot under the finger.
                Vec2 a = c->ScreenToWorld(prev_, sw, sh), b = c->ScreenToWorld(pos, sw, sh);
                Vec3 at = gameObject()->transform.localPosition;
                SetPosition({at.x + (a.x - b.x), at.y + (a.y - b.y)});
            }
            // Screen pixels are y-down; the fling works in a y-up frame like the world.
            velocity = {(prev_.x - pos.x) / refScale, (pos.y - prev_.y) / refScale};
            prev_ = pos;
        }
        // Cleared after the drag step, so the release frame still counts as dragging and the fling
        // starts on the next one.
        if (up) touched_ = false;
    } else if (!touched_) {
        float dt = engine.time().deltaTime;
        // Decay comes before the move: at dt 0.02 a velocity of 10 drops to 8, and with k about
        // 4.5 the camera then moves about 36 units.
        velocity = velocity - velocity * (dt * kFlingDecay);
        Vec3 at = gameObject()->transform.localPosition;
        float k = LevelsMap::kUnitsPerMetre / kFlingDivisor;
        SetPosition({at.x + velocity.x * k, at.y + velocity.y * k});
    }
    // Clamps again even when nothing moved above, since a path tween or a changed screen size can
    // leave the camera outside the limits.
    Vec3 at = gameObject()->transform.localPosition;
    SetPosition({at.x, at.y});
}

void MapCamera::Gps() {
    if (Sound* s = Sound::instance.get()) s->PlayButton();
    if (!canMoveGps) return;
    GameObject* ch = character.get();
    if (!ch) return;
    canMoveGps = false;
    // A leftover fling would otherwise keep pushing the camera while the tween moves it.
    velocity = {0, 0};
    Vec3 from = gameObject()->transform.localPosition;
    Vec2 end = Clamp(ch->transform.position().xy());
    Vec3 to{end.x, end.y, 0};
    Vec3 mid = CUtils::GetMiddlePoint(from, to, 0.0f);
    // The tween may outlive this component, so the callback holds a handle and checks it.
    Handle<MapCamera> self(this);
    Engine::Get()
        .tweens()
        .MovePathBySpeed(gameObject(), {from, mid, to}, kGpsSpeed * LevelsMap::kUnitsPerMetre)
        .OnComplete([self] {
            if (MapCamera* m = self.get()) m->canMoveGps = true;
        });
}

}  // namespace qb
