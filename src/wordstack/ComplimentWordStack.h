#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace qb::wordstack {

// The compliment bubble that may pop up when a level word is found.
class ComplimentWordStack : public Component {
public:
    static inline Handle<ComplimentWordStack> instance;
    Handle<GameObject> comment;
    Handle<GameObject> commentText;
    std::vector<std::string> comments;
    float showComment = 1.6f;
    int randNum = 0;
    bool showing = false;

    // With a chance of one in five, while none is showing.
    void ShowRandomComment();
    void CommentOff();
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace qb::wordstack
