#pragma once
#include "platform/Signal.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace qb {

class Image;

// The dimming image behind open windows: on while any window is open, off when the last one has
// closed and after every scene load. It fades in and out over `fadeSeconds`.
class DialogOverlay : public Component {
public:
    Handle<Image> overlay;
    float fadeSeconds = 0.2f;
    // Opacity of the dim when fully on (the image's own alpha at creation).
    float targetAlpha = 0;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

    void OnDialogOpened();
    void OnDialogClosed();
    // Whether the dim is on (fully or fading in).
    bool IsDimming() const { return dimming_; }

private:
    void SetAlpha(float a);
    bool dimming_ = false;
    float alpha_ = 0;
    Signal<>::Id openedId_ = 0, closedId_ = 0;
    int sceneLoadedId_ = 0;
};

}  // namespace qb
