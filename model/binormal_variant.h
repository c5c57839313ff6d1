#pragma once
// The two binormal models fitted to every table.

namespace quillon {

enum class BinormalVariant {
    Equal,    // sigma_s fixed at 1 (drawn in red)
    Unequal,  // sigma_s free (drawn in black)
};

}  // namespace quillon
