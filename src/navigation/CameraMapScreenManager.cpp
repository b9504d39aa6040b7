/*
 * Sets the camera's orthographic size from the canvas width one frame after start, then hands the
 * map camera its current position again.
 */
#include "navigation/CameraMapScreenManager.h"

#include <algorithm>

#include "navigation/LevelsMap.h"
#include "navigation/MapCamera.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Canvas.h"

namespace qb {

// Blends from 7.1 at 1080 or wider to 6.4 at 800 or narrower. A width of 940 gives t = 0.5 and so
// 6.75.
float CameraMapScreenManager::SizeFor(float screenWidth) {
    float t = std::clamp((screenWidth - 1080.0f) / (800.0f - 1080.0f), 0.0f, 1.0f);
    return 7.1f + (6.4f - 7.1f) * t;
}

void CameraMapScreenManager::Start() { StartRoutine(Fit()); }

Routine CameraMapScreenManager::Fit() {
    co_await EndOfFrame();
    Camera* cam = gameObject()->GetComponent<Camera>();
    if (!cam) co_return;
    int w, h;
    MapCamera::ScreenSize(w, h);
    // Measured in reference pixels, so a small window shows the same map as a phone.
    float width = Canvas::SizeFor(w, h).x;
    cam->orthographicSize = SizeFor(width) * LevelsMap::kUnitsPerMetre;
    if (MapCamera* mc = gameObject()->GetComponent<MapCamera>()) {
        Vec3 p = gameObject()->transform.localPosition;
        // Comes after the size change, so the position is applied with the new view size.
        mc->SetPosition({p.x, p.y});
    }
}

}  // namespace qb
