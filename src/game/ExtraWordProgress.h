#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace qb {

class ExtraProgress;
class Text;

// A stand-alone view of the extra-word progress against the first goal.
class ExtraWordProgress : public Component {
public:
    static inline Handle<ExtraWordProgress> instance;
    Handle<ExtraProgress> extraProgress;
    Handle<Text> progressText;

    void Awake() override;
    void OnDestroy() override;
    void Start() override;
};

}  // namespace qb
