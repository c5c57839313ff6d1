#pragma once
// One undoable change of a StringGrid's data rows: from row `first` on, the
// rows `before` give way to the rows `after` (a row being the texts of columns
// 1 to ColCount - 1). An edited cell is a row replaced by itself with the new
// text, added rows replace none, deleted rows leave none in their place.
// Undo puts back the rows and the selection the change found; redo after an
// undo puts back the rows and the selection it left.

#include <QUndoCommand>

#include "toolkit/qt/cell_block.h"
#include "toolkit/qt/grid_options.h"

namespace quillon {

class StringGrid;

struct RowSplice {
    int first = 1;
    CellBlock before;
    CellBlock after;
};

class RowChange : public QUndoCommand {
public:
    // `typingSession` is nonzero for the keystrokes of one open editor: they
    // merge into one change of their cell, and vanish if they end where they
    // began (as after Escape).
    RowChange(StringGrid& grid, RowSplice splice, GridRect selectionBefore, GridRect selectionAfter,
              int typingSession = 0);

    void undo() override;
    void redo() override;
    int id() const override;
    bool mergeWith(const QUndoCommand* other) override;

private:
    StringGrid& grid_;
    RowSplice splice_;
    GridRect selectionBefore_;
    GridRect selectionAfter_;
    int typingSession_;
    // The first redo is the change itself, made where the user made it.
    bool done_ = false;
};

}  // namespace quillon
