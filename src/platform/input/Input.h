#pragma once
#include <set>
#include <string>
#include <vector>

#include "platform/Math.h"

namespace qb {

// Key codes the game listens to (SDL keycodes are mapped onto these by the platform loop).
enum class Key { Escape, Enter, Space, Left, Right, Up, Down, Backspace, Other };

struct InputEvent {
    enum class Type { PointerDown, PointerMove, PointerUp, KeyDown, KeyUp, Text, FileDrop };
    Type type;
    int pointerId = 0;
    Vec2 position;  // pixels, y down
    Key key = Key::Other;
    std::string text;  // UTF-8 typed text (Text events), or the dropped file's path (FileDrop)
};

// Pointer (mouse or touch) and key state. The window loop, the script player and tests feed events;
// the engine applies the queued ones at the start of every frame, so polling answers per frame.
class Input {
public:
    void PointerDown(Vec2 pixel, int id = 0) { queue_.push_back({InputEvent::Type::PointerDown, id, pixel}); }
    void PointerMove(Vec2 pixel, int id = 0) { queue_.push_back({InputEvent::Type::PointerMove, id, pixel}); }
    void PointerUp(Vec2 pixel, int id = 0) { queue_.push_back({InputEvent::Type::PointerUp, id, pixel}); }
    void KeyDown(Key k) { queue_.push_back({InputEvent::Type::KeyDown, 0, {}, k}); }
    void KeyUp(Key k) { queue_.push_back({InputEvent::Type::KeyUp, 0, {}, k}); }
    // Text typed on a keyboard (already in the keyboard's layout), as UTF-8.
    void TextInput(std::string utf8) { queue_.push_back({InputEvent::Type::Text, 0, {}, Key::Other, std::move(utf8)}); }

    void BeginFrame();
    // This frame's events in the order they happened (all pointer samples, for fast flicks).
    const std::vector<InputEvent>& frameEvents() const { return frame_; }

    bool GetMouseButtonDown() const { return downThisFrame_; }
    bool GetMouseButton() const { return held_; }
    bool GetMouseButtonUp() const { return upThisFrame_; }
    Vec2 mousePosition() const { return position_; }
    bool GetKeyDown(Key k) const { return keysDown_.count(k) > 0; }
    bool GetKey(Key k) const { return keysHeld_.count(k) > 0; }
    // A file dropped on the window (its path).
    void FileDropped(std::string path) {
        queue_.push_back({InputEvent::Type::FileDrop, 0, {}, Key::Other, std::move(path)});
    }
    // Files dropped on the window this frame.
    const std::vector<std::string>& filesDroppedThisFrame() const { return dropped_; }
    // The text typed this frame, in order (empty when nothing was typed).
    const std::string& textThisFrame() const { return text_; }
    // Drops all state, e.g. when the window loses focus.
    void Reset();

private:
    std::vector<InputEvent> queue_, frame_;
    bool downThisFrame_ = false, upThisFrame_ = false, held_ = false;
    Vec2 position_;
    std::set<Key> keysDown_, keysHeld_;
    std::string text_;
    std::vector<std::string> dropped_;
};

}  // namespace qb
