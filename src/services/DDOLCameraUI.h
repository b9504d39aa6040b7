#pragma once
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace qb {

// A canvas kept across scenes; after every scene load it fetches the remote parameter file.
class DDOLCameraUI : public Component {
public:
    static inline Handle<DDOLCameraUI> instance;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    std::uint64_t loadedId_ = 0;
};

}  // namespace qb
