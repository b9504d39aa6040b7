#pragma once
#include <vector>

#include "navigation/Guide.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace qb {

// Finds the scene's guides and shows or completes them by type.
class GuideController : public Component {
public:
    static inline Handle<GuideController> instance;
    std::vector<Handle<Guide>> guides;

    void Awake() override;
    void OnDestroy() override;
    void UpdateList();
    void Show(Guide::Type type);
    void Done(Guide::Type type);
    bool IsShowing(Guide::Type type) const;
};

}  // namespace qb
