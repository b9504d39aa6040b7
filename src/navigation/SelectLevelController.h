#pragma once
#include "platform/core/Component.h"

namespace qb {

// Marks the root of the level selection (world pages and level grid); the pages and buttons
// below it do the work.
class SelectLevelController : public Component {};

}  // namespace qb
