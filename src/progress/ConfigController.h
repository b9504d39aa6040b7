#pragma once

#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "progress/GameConfig.h"

namespace qb {

// Holds the configuration record: the scene's built-in one, replaced by a readable stored
// override under "game_config" (kept in the facade with the cipher switch off).
class ConfigController : public Component {
public:
    static inline Handle<ConfigController> instance;
    static constexpr const char* KeyPref = "game_config";

    GameConfig config;  // scene setting

    // The instance's record, or a default record when there is no instance.
    static const GameConfig& Config();

    void Awake() override;
    void OnDestroy() override;

    // Replaces `config` with the stored override when there is a readable one.
    void GetConfig();
    // Stores `text` as the override and applies it at once.
    void ApplyConfig(std::string_view text);
};

}  // namespace qb
