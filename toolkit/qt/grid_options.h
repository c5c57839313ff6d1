#pragma once
// The options and the selection rectangle of a StringGrid, named after the
// grid options the table's set-up switches on and off.

#include <QFlags>

namespace quillon {

enum GridOption : unsigned {
    goFixedVertLine = 1u << 0,
    goFixedHorzLine = 1u << 1,
    goVertLine = 1u << 2,
    goHorzLine = 1u << 3,
    goRangeSelect = 1u << 4,
    goEditing = 1u << 5,
};
Q_DECLARE_FLAGS(GridOptions, GridOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(GridOptions)

// A block of cells in grid coordinates (column, row), bounds included.
struct GridRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;

    friend bool operator==(const GridRect&, const GridRect&) = default;
};

}  // namespace quillon
