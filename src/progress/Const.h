#pragma once

namespace qb {

struct Const {
    // Word grid spacing, as fractions of a cell's size.
    static constexpr float CELL_GAP_COEF = 0.08f;
    static constexpr float COL_GAP_COEF = 0.4f;
};

}  // namespace qb
