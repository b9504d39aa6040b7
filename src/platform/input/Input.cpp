/*
 * Turns the events queued since the last frame into the state that polling reads. BeginFrame makes
 * the queue the current frame and replays it in order; whatever is queued afterwards waits for the
 * next call.
 */
#include "platform/input/Input.h"

namespace qb {

void Input::BeginFrame() {
    // The swap hands over the events without copying them, and the clear then discards the
    // previous frame's.
    frame_.swap(queue_);
    queue_.clear();
    downThisFrame_ = upThisFrame_ = false;
    keysDown_.clear();
    text_.clear();
    dropped_.clear();
    for (const InputEvent& e : frame_) {
        switch (e.type) {
            case InputEvent::Type::PointerDown:
                if (e.pointerId != 0) break;
                // A press and release within one frame leave both frame flags set and held_ false,
                // so a quick tap is not lost to polling.
                downThisFrame_ = held_ = true;
                position_ = e.position;
                break;
            case InputEvent::Type::PointerMove:
                if (e.pointerId == 0) position_ = e.position;
                break;
            case InputEvent::Type::PointerUp:
                if (e.pointerId != 0) break;
                upThisFrame_ = true;
                held_ = false;
                position_ = e.position;
                break;
            case InputEvent::Type::KeyDown:
                keysDown_.insert(e.key);
                keysHeld_.insert(e.key);
                break;
            case InputEvent::Type::KeyUp:
                keysHeld_.erase(e.key);
                break;
            case InputEvent::Type::Text:
                text_ += e.text;
                break;
            case InputEvent::Type::FileDrop:
                dropped_.push_back(e.text);
                break;
        }
    }
}

void Input::Reset() {
    queue_.clear();
    frame_.clear();
    downThisFrame_ = upThisFrame_ = held_ = false;
    keysDown_.clear();
    keysHeld_.clear();
    text_.clear();
    dropped_.clear();
}

}  // namespace qb
