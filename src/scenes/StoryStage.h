#pragma once
#include "platform/core/Handle.h"
#include "platform/render/Graphic.h"

namespace qb {

class StoryController;

// The painted scene of a story chapter: the land's sky and hills drifting by, its decorations,
// and the scribe walking across, all moved by the chapter's clock.
class StoryStage : public Graphic {
public:
    int chapter = 0;
    int land = 0;
    Handle<StoryController> story;
    void Draw(DrawContext& ctx) override;
    bool HitTest(Vec2) const override { return false; }
};

}  // namespace qb
