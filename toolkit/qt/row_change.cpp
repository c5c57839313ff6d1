/*
 * Does and undoes a change with the same splice, `before` and `after` trading places.
 * QUndoStack::push calls redo, so that is where the change is first made.
 */
#include "toolkit/qt/row_change.h"

#include "toolkit/qt/string_grid.h"

namespace quillon {
namespace {

// The id that lets QUndoStack offer one typing change to the one before it.
constexpr int kTypingId = 1;

}  // namespace

RowChange::RowChange(StringGrid& grid, RowSplice splice, GridRect selectionBefore, GridRect selectionAfter,
                     int typingSession)
    : grid_(grid),
      splice_(std::move(splice)),
      selectionBefore_(selectionBefore),
      selectionAfter_(selectionAfter),
      typingSession_(typingSession) {}

void RowChange::undo() {
    grid_.SpliceRows(splice_.first, static_cast<int>(splice_.after.size()), splice_.before);
    grid_.SetSelection(selectionBefore_);
}

void RowChange::redo() {
    grid_.SpliceRows(splice_.first, static_cast<int>(splice_.before.size()), splice_.after);
    // On the push the selection is left to the caller: ChangeRows sets it afterwards, and EditCell
    // leaves it alone while the editor is open.
    if (done_) grid_.SetSelection(selectionAfter_);
    done_ = true;
}

// QUndoStack tries no merge for an id of -1.
int RowChange::id() const { return typingSession_ != 0 ? kTypingId : -1; }

bool RowChange::mergeWith(const QUndoCommand* other) {
    const auto& next = static_cast<const RowChange&>(*other);
    if (next.typingSession_ != typingSession_ || next.splice_.first != splice_.first) return false;
    // `before` stays that of the first keystroke. Typing "57" over "5" and deleting the 7 again
    // makes both equal, and the stack drops the obsolete command.
    splice_.after = next.splice_.after;
    selectionAfter_ = next.selectionAfter_;
    setObsolete(splice_.after == splice_.before);
    return true;
}

}  // namespace quillon
