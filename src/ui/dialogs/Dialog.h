#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Signal.h"
#include "platform/anim/AnimationClip.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "ui/dialogs/DialogType.h"

namespace qb {

class Animator;
class Text;

// Base of every pop-up window. A window is created from its template each time it is shown, opens
// with the animator's "show" trigger from "Idle", closes with "hide" and the hiding clip, and is
// destroyed once that clip has played.
class Dialog : public Component {
public:
    static constexpr const char* kIdleState = "Idle";
    static constexpr const char* kShowTrigger = "show";
    static constexpr const char* kHideTrigger = "hide";

    Handle<Animator> anim;
    // Played on closing; its length is how long the window stays before it is destroyed.
    std::optional<AnimationClip> hidingAnimation;
    Handle<Text> title;
    Handle<Text> message;
    Signal<Dialog*> onDialogOpened;
    Signal<Dialog*> onDialogClosed;
    Signal<> onDialogCompleteClosed;
    Signal<Dialog*> onButtonCloseClicked;
    DialogType dialogType = DialogType::PromoteQuit;
    bool enableAd = true;
    bool enableEscape = true;
    // State name the animator's base layer was last read in.
    std::string info;
    bool isShowing = false;
    // In the word-stack scene this window is drawn as a screen overlay.
    bool overlayInWordStack = false;

    void Awake() override;
    void Start() override;
    void Update() override;

    virtual void Show();
    virtual void Close();
    virtual void OnDialogCompleteClosed();

    // Deactivates the window; it no longer counts as showing.
    void Hide();
    bool IsShowing() const { return isShowing; }
    bool IsIdle();
    // Closing has begun (the window is on its way out and will not come back).
    bool IsClosing() const { return closing_; }
    void PlayButton();

    // The animator states every window uses: "Idle" (default, still pose), "show" plays the opening
    // clip and returns to "Idle", "hide" plays the closing clip and holds its last pose.
    static void SetupAnimator(Animator& animator, AnimationClip open, AnimationClip close);

private:
    void DoClose();
    bool closing_ = false;
    std::uint64_t shownFrame_ = UINT64_MAX;
};

}  // namespace qb
