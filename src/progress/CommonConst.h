#pragma once

namespace qb {

struct CommonConst {
    // The value the scene controllers give the preference facade's cipher switch.
    static constexpr bool ENCRYPTION_PREFS = true;
};

}  // namespace qb
