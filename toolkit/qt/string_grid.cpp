/*
 * Turns keys, mouse presses and pasted text into selections and undoable row changes of a table.
 * Grid coordinates count the fixed row and column, so the model index (0, 0) is the cell (1, 1)
 * here, and the code shifts by one wherever it passes between the two. User edits become RowChange
 * commands on the undo stack, while SpliceRows writes rows to the model without recording them.
 * Keys reach HandleGridKey both from the view and from the event filter on the open editor, so
 * shortcuts work alike in both.
 */
#include "toolkit/qt/string_grid.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <algorithm>
#include <optional>

#include "toolkit/qt/cell_editor_delegate.h"
#include "toolkit/fields_in_use.h"
#include "toolkit/qt/font_cell_height.h"

namespace quillon {
namespace {

// A fresh grid: five columns and rows, one of each fixed.
constexpr int kInitialCount = 5;

// Without goEditing a fresh grid is read-only for the user: no trigger opens an editor, and
// PasteBlock and ClearSelectedCells return at once.
constexpr GridOptions kDefaultOptions =
    GridOptions(goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine | goRangeSelect);

// As in a spreadsheet, a click only selects: a key typed on a selected cell
// replaces its text, F2 and a double click edit it keeping its text.
constexpr QAbstractItemView::EditTriggers kEditingTriggers =
    QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed | QAbstractItemView::DoubleClicked;

// Shift is not ruled out, so Ctrl+Shift+Tab counts too, whether it arrives as Backtab or as Tab
// with Shift.
bool IsLeaveKey(const QKeyEvent& event) {
    return event.modifiers().testFlag(Qt::ControlModifier) &&
           (event.key() == Qt::Key_Tab || event.key() == Qt::Key_Backtab);
}

bool LeavesForward(const QKeyEvent& event) {
    return event.key() == Qt::Key_Tab && !event.modifiers().testFlag(Qt::ShiftModifier);
}

// The keypad modifier is masked out so that the keypad's Enter counts; Enter with Shift, Ctrl or
// Alt does not.
bool IsEnterKey(const QKeyEvent& event) {
    return (event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter) &&
           (event.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

bool IsUndoKey(const QKeyEvent& event) { return event.matches(QKeySequence::Undo); }

// The platform's own redo key may be only one of these, so Ctrl+Y and Ctrl+Shift+Z are accepted
// everywhere.
bool IsRedoKey(const QKeyEvent& event) {
    return event.matches(QKeySequence::Redo) ||
           event.keyCombination() == QKeyCombination(Qt::ControlModifier, Qt::Key_Y) ||
           event.keyCombination() == QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Z);
}

CellBlock ClipboardBlock() { return ParseCellBlock(QGuiApplication::clipboard()->text().toStdString()); }

// A block of one cell in grid coordinates: the index at row 2, column 0 gives {1, 3, 1, 3},
// ordered left, top, right, bottom.
GridRect CellOf(const QModelIndex& index) {
    const int col = index.column() + 1;
    const int row = index.row() + 1;
    return {col, row, col, row};
}

}  // namespace

std::optional<QAbstractItemView::CursorAction> StringGrid::ExtendingMove(const QKeyEvent& event) {
    // Shift must be the only modifier, so Ctrl+Shift with an arrow is left to the view. The keypad
    // modifier is ignored because some platforms set it for arrow keys.
    if ((event.modifiers() & ~Qt::KeypadModifier) != Qt::ShiftModifier) return std::nullopt;
    switch (event.key()) {
        case Qt::Key_Up: return QAbstractItemView::MoveUp;
        case Qt::Key_Down: return QAbstractItemView::MoveDown;
        case Qt::Key_Left: return QAbstractItemView::MoveLeft;
        case Qt::Key_Right: return QAbstractItemView::MoveRight;
        case Qt::Key_Home: return QAbstractItemView::MoveHome;
        case Qt::Key_End: return QAbstractItemView::MoveEnd;
        case Qt::Key_PageUp: return QAbstractItemView::MovePageUp;
        case Qt::Key_PageDown: return QAbstractItemView::MovePageDown;
        default: return std::nullopt;
    }
}

// The delegate hands typed text to EditCell through the callback, which is how typing gets onto
// the undo stack.
StringGrid::StringGrid(QWidget* parent)
    : QTableView(parent),
      model_(kInitialCount, kInitialCount, this),
      delegate_(new CellEditorDelegate([this](const QModelIndex& index, const QString& text) { EditCell(index, text); },
                                       this)) {
    setModel(&model_);
    setItemDelegate(delegate_);
    setWordWrap(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerItem);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);

    // Fixed sizes only: the headers never measure their contents, so a table
    // of a million rows costs nothing to show.
    for (QHeaderView* header : {horizontalHeader(), verticalHeader()}) {
        header->setSectionResizeMode(QHeaderView::Fixed);
        header->setDefaultSectionSize(header == horizontalHeader() ? kDefaultColWidth : kDefaultRowHeight);
        // Lets SetColWidths make very narrow columns; Qt would otherwise raise them to the style's
        // minimum.
        header->setMinimumSectionSize(1);
        header->setHighlightSections(false);
        header->setSectionsClickable(false);
        header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }
    horizontalHeader()->setFixedHeight(kDefaultRowHeight);
    verticalHeader()->setFixedWidth(kDefaultColWidth);
    setCornerButtonEnabled(false);
    SetOptions(kDefaultOptions);
}

void StringGrid::SetColCount(int count) { model_.SetColCount(count); }

// Column 0 is the vertical header and the others shift by one, so ColWidths(3) reads the view's
// column 2.
int StringGrid::ColWidths(int col) const { return col == 0 ? verticalHeader()->width() : columnWidth(col - 1); }

void StringGrid::SetColWidths(int col, int width) {
    if (col == 0) {
        verticalHeader()->setFixedWidth(width);
    } else {
        setColumnWidth(col - 1, width);
    }
}

int StringGrid::DefaultRowHeight() const { return verticalHeader()->defaultSectionSize(); }

GridRect StringGrid::Selection() const {
    const QModelIndex current = currentIndex();
    // The grid always has a selected cell; before the user picks one it is
    // the first data cell.
    GridRect rect{1, 1, 1, 1};
    if (current.isValid()) {
        rect = {current.column() + 1, current.row() + 1, current.column() + 1, current.row() + 1};
    }
    if (options_.testFlag(goRangeSelect)) {
        const QItemSelection selected = selectionModel()->selection();
        if (!selected.isEmpty()) {
            // SetOptions allows only a contiguous selection in this mode, so the first range is
            // taken as the whole block.
            const QItemSelectionRange& range = selected.first();
            rect = {range.left() + 1, range.top() + 1, range.right() + 1, range.bottom() + 1};
        }
    }
    return rect;
}

// Clamps each edge to the data cells: with 4 data rows a Bottom of 9 becomes index 3, the last
// row. There must be at least one data row and one data column, since std::clamp needs an upper
// bound that is not below 0.
void StringGrid::SetSelection(const GridRect& rect) {
    const int lastRow = model_.rowCount() - 1;
    const int lastCol = model_.columnCount() - 1;
    const QModelIndex topLeft =
        model_.index(std::clamp(rect.Top - 1, 0, lastRow), std::clamp(rect.Left - 1, 0, lastCol));
    const QModelIndex bottomRight =
        model_.index(std::clamp(rect.Bottom - 1, 0, lastRow), std::clamp(rect.Right - 1, 0, lastCol));
    // The current cell is set before the block, because setCurrentIndex makes a selection of its
    // own that would replace the block.
    setCurrentIndex(topLeft);
    selectionModel()->select(QItemSelection(topLeft, bottomRight), QItemSelectionModel::ClearAndSelect);
}

void StringGrid::SetOptions(GridOptions options) {
    options_ = options;
    // QTableView has a single switch for its grid lines, so either option shows both directions.
    setShowGrid(options.testAnyFlags(goVertLine | goHorzLine));
    setSelectionMode(options.testFlag(goRangeSelect) ? QAbstractItemView::ContiguousSelection
                                                     : QAbstractItemView::SingleSelection);
    model_.SetEditable(options.testFlag(goEditing));
    setEditTriggers(options.testFlag(goEditing) ? kEditingTriggers : QAbstractItemView::NoEditTriggers);
}

// A pending request counts as open, so a caller that asked before the grid was shown reads back
// true.
bool StringGrid::EditorMode() const { return state() == QAbstractItemView::EditingState || editorPending_; }

void StringGrid::SetEditorMode(bool open) {
    if (!open) {
        editorPending_ = false;
        // With no editor open nothing happens here, so callers close without asking first.
        if (QWidget* editor = delegate_->OpenEditor(); editor && state() == EditingState) CloseEditor(editor);
        return;
    }
    if (!options_.testFlag(goEditing)) return;
    if (isVisible()) {
        OpenEditor();
    } else {
        editorPending_ = true;
    }
}

// Needs a current cell to edit and falls back to the first data cell, the one Selection reports
// when none is current.
void StringGrid::OpenEditor() {
    editorPending_ = false;
    if (!currentIndex().isValid()) setCurrentIndex(model_.index(0, 0));
    edit(currentIndex());
}

void StringGrid::BeginUpdate() {
    SetEditorMode(false);
    model_.BeginUpdate();
}

void StringGrid::SetFontHeight(int pixels) {
    const QFont sized = WithCellHeight(font(), pixels);
    setFont(sized);
    // The fixed row and column are drawn by the headers, in the grid's font.
    horizontalHeader()->setFont(sized);
    verticalHeader()->setFont(sized);
}

void StringGrid::showEvent(QShowEvent* event) {
    QTableView::showEvent(event);
    // OpenEditor clears the flag, so a request made while the grid was hidden is carried out once
    // and not at every later show.
    if (editorPending_) OpenEditor();
}

CellBlock StringGrid::SelectedCells() const {
    const GridRect selected = Selection();
    CellBlock block;
    for (int r = selected.Top; r <= selected.Bottom; ++r) {
        std::vector<std::string>& row = block.emplace_back();
        for (int c = selected.Left; c <= selected.Right; ++c) row.push_back(Cells(c, r));
    }
    return block;
}

// All lines are checked before any cell is written, so a refused paste leaves the grid as it was.
// With ColCount 5 and the selection starting in column 3 there is room for 2 cells, and a line
// whose last text is in its third cell is refused.
void StringGrid::PasteBlock(const CellBlock& block) {
    if (block.empty() || !options_.testFlag(goEditing)) return;
    const GridRect at = Selection();
    const int room = ColCount() - at.Left;
    for (std::size_t r = 0; r < block.size(); ++r) {
        if (const int cells = FieldsInUse(block[r]); cells > room) {
            emit PasteRefused(static_cast<int>(r) + 1, cells, at.Left);
            return;
        }
    }
    const int bottom = at.Top + static_cast<int>(block.size()) - 1;
    // Counts the existing rows the block covers. With RowCount 5, three lines pasted at row 3 give
    // bottom = 5 and replaced = min(5, 4) - 3 + 1 = 2, so the third line becomes a new row.
    const int replaced = std::min(bottom, RowCount() - 1) - at.Top + 1;
    // Starts from the full old rows so that cells beside the block keep their texts; the resize
    // adds empty rows for the lines past the end.
    CellBlock rows = DataRows(at.Top, replaced);
    rows.resize(block.size(), std::vector<std::string>(ColCount() - 1));
    int right = at.Left;
    for (std::size_t r = 0; r < block.size(); ++r) {
        // Cells cut off here hold no text, since the check above has passed.
        const int width = std::min(static_cast<int>(block[r].size()), room);
        for (int c = 0; c < width; ++c) rows[r][at.Left - 1 + c] = block[r][c];
        // The selection afterwards is as wide as the widest line written.
        right = std::max(right, at.Left + width - 1);
    }
    ChangeRows(at.Top, replaced, std::move(rows), {at.Left, at.Top, right, bottom});
}

void StringGrid::ClearSelectedCells() {
    if (!options_.testFlag(goEditing)) return;
    const GridRect selected = Selection();
    const int height = selected.Bottom - selected.Top + 1;
    CellBlock rows = DataRows(selected.Top, height);
    for (std::vector<std::string>& row : rows) {
        // The end of the fill is exclusive: columns 2 to 3 are offsets 1 and 2, so it runs from 1
        // up to 3.
        std::fill(row.begin() + (selected.Left - 1), row.begin() + selected.Right, std::string());
    }
    ChangeRows(selected.Top, height, std::move(rows), selected);
}

CellBlock StringGrid::DataRows(int first, int count) const {
    CellBlock rows;
    // A count of zero or less yields an empty block; without the max a negative count would turn
    // into a huge size.
    rows.reserve(static_cast<std::size_t>(std::max(count, 0)));
    for (int r = first; r < first + count; ++r) {
        std::vector<std::string>& row = rows.emplace_back();
        row.reserve(static_cast<std::size_t>(ColCount() - 1));
        for (int c = 1; c < ColCount(); ++c) row.push_back(Cells(c, r));
    }
    return rows;
}

void StringGrid::ChangeRows(int first, int count, CellBlock rows, const GridRect& selectionAfter) {
    // Closing the editor first commits its text, so the old rows and the selection read below
    // already include it.
    SetEditorMode(false);
    const GridRect selectionBefore = Selection();
    // The stack takes ownership of the command and calls its redo during push, which is what
    // applies the change.
    undoStack_.push(new RowChange(*this, {first, DataRows(first, count), std::move(rows)}, selectionBefore,
                                  selectionAfter));
    // Must follow the push: rows the change appends have to exist, or SetSelection would clamp the
    // block to the old last row.
    SetSelection(selectionAfter);
}

// Overwrites the rows both sides have, then inserts or removes the difference. Replacing 2 rows by
// 3 writes two and inserts one at first + 2; replacing 3 by 1 writes one and removes two from
// first + 1.
void StringGrid::SpliceRows(int first, int count, const CellBlock& rows) {
    const int wanted = static_cast<int>(rows.size());
    const int kept = std::min(count, wanted);
    model_.BeginUpdate();
    for (int i = 0; i < kept; ++i) SetDataRow(first + i, rows[i]);
    if (wanted > count) {
        model_.InsertRows(first + kept, wanted - count);
        for (int i = kept; i < wanted; ++i) SetDataRow(first + i, rows[i]);
    } else if (count > wanted) {
        model_.RemoveRows(first + kept, count - wanted);
    }
    // Rows before first + kept keep their numbers, so labels need renewing only from there on.
    if (wanted != count) emit RowsRenumbered(first + kept);
    model_.EndUpdate();
}

// Texts missing at the end of the row become empty cells, and texts beyond the last column are
// ignored.
void StringGrid::SetDataRow(int row, const std::vector<std::string>& texts) {
    for (int c = 1; c < ColCount(); ++c) {
        Cells(c, row) = c - 1 < static_cast<int>(texts.size()) ? std::string_view(texts[c - 1]) : std::string_view();
    }
}

// Runs while the editor is open, so it pushes its change directly; ChangeRows would close the
// editor in the middle of typing.
void StringGrid::EditCell(const QModelIndex& index, const QString& text) {
    const int col = index.column() + 1;
    const int row = index.row() + 1;
    const std::string typed = text.toStdString();
    // An unchanged text must not leave an empty step on the undo stack.
    if (Cells(col, row) == typed) return;
    CellBlock before = DataRows(row, 1);
    CellBlock after = before;
    after[0][col - 1] = typed;
    const GridRect cell = CellOf(index);
    // The session number lets the keystrokes of one editor merge into a single change. The cell is
    // given as the selection before and after, so both undo and redo return to it.
    undoStack_.push(new RowChange(*this, {row, std::move(before), std::move(after)}, cell, cell,
                                  delegate_->EditSession()));
}

void StringGrid::Undo() {
    SetEditorMode(false);
    undoStack_.undo();
}

void StringGrid::Redo() {
    SetEditorMode(false);
    undoStack_.redo();
}

// The order matters: grid-wide shortcuts come first, and the view sees only keys that no branch
// claims. Without goRangeSelect a Shift+arrow falls through to the view as well.
void StringGrid::keyPressEvent(QKeyEvent* event) {
    if (HandleGridKey(*event)) return;
    if (const std::optional<CursorAction> move = ExtendingMove(*event); move && options_.testFlag(goRangeSelect)) {
        // moveCursor only works out the target cell; ExtendSelectionTo then moves there and
        // reselects the block.
        if (const QModelIndex to = moveCursor(*move, event->modifiers()); to.isValid()) ExtendSelectionTo(to);
    } else if (event->key() == Qt::Key_Delete && event->modifiers() == Qt::NoModifier) {
        ClearSelectedCells();
    } else if (IsEnterKey(*event)) {
        MoveDown();
    } else if (event->matches(QKeySequence::Paste)) {
        PasteBlock(ClipboardBlock());
    } else {
        QTableView::keyPressEvent(event);
    }
}

bool StringGrid::eventFilter(QObject* watched, QEvent* event) {
    // Only key presses of the editor open now are of interest; other events go to the base class.
    if (event->type() != QEvent::KeyPress || watched != delegate_->OpenEditor()) {
        return QTableView::eventFilter(watched, event);
    }
    const auto& key = static_cast<const QKeyEvent&>(*event);
    // Returning true keeps the key from the editor.
    if (HandleGridKey(key)) return true;
    if (IsEnterKey(key)) {
        SetEditorMode(false);
        MoveDown();
        return true;
    }
    // A block goes into its cells; a single text is the editor's to paste.
    if (key.matches(QKeySequence::Paste)) {
        if (const CellBlock block = ClipboardBlock(); SpansCells(block)) {
            PasteBlock(block);
            return true;
        }
    }
    return QTableView::eventFilter(watched, event);
}

// Callers stop handling the key when this returns true, so a key must be left unanswered with
// false if the view or the editor is to have it.
bool StringGrid::HandleGridKey(const QKeyEvent& event) {
    if (IsLeaveKey(event)) {
        LeaveGrid(LeavesForward(event));
        return true;
    }
    // The grid's undo, not the editor's: the editor's typing is on the
    // grid's stack already.
    if (IsUndoKey(event)) {
        Undo();
        return true;
    }
    if (IsRedoKey(event)) {
        Redo();
        return true;
    }
    if (event.matches(QKeySequence::Copy)) {
        // Text marked in the editor is the editor's to copy.
        const auto* line = qobject_cast<const QLineEdit*>(delegate_->OpenEditor());
        if (state() == EditingState && line && line->hasSelectedText()) return false;
        CopyToClipboard();
        return true;
    }
    return false;
}

bool StringGrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
    // Read before the base call, since afterwards the state can no longer tell a new editor from
    // one that was open already.
    const bool wasEditing = state() == EditingState;
    const bool editing = QTableView::edit(index, trigger, event);
    QWidget* editor = delegate_->OpenEditor();
    // Only a newly opened editor is set up; a repeated call must not move the caret of one in use.
    if (!editing || wasEditing || !editor) return editing;
    // Qt asks the filter installed last first, so the grid sees keys before the delegate does.
    editor->installEventFilter(this);
    if (trigger == EditKeyPressed || trigger == DoubleClicked) KeepEditorText();
    return editing;
}

void StringGrid::KeepEditorText() {
    if (auto* line = qobject_cast<QLineEdit*>(delegate_->OpenEditor())) {
        line->deselect();
        // The false moves the caret to the end without marking the text on the way.
        line->end(false);
    }
}

void StringGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    QTableView::closeEditor(editor, hint);
    // Escape: the cell already holds what was typed, so it gets its text back.
    if (hint == QAbstractItemDelegate::RevertModelCache) delegate_->RevertEdit();
}

void StringGrid::CloseEditor(QWidget* editor) {
    // The delegate commits and closes on focus loss; the editor is no longer
    // this view's by then, which Qt would report on standard error.
    editor->removeEventFilter(delegate_);
    // The text is committed before the editor goes away.
    commitData(editor);
    // NoHint keeps the view from moving to another cell and closeEditor from reverting the edit.
    closeEditor(editor, QAbstractItemDelegate::NoHint);
}

void StringGrid::mousePressEvent(QMouseEvent* event) {
    const QModelIndex index = indexAt(event->position().toPoint());
    if (event->button() != Qt::LeftButton || !index.isValid()) {
        QTableView::mousePressEvent(event);
        return;
    }
    SetEditorMode(false);
    // The base class is not called for a Shift+click, as its own selection handling would follow
    // and replace the block.
    if (event->modifiers().testFlag(Qt::ShiftModifier) && options_.testFlag(goRangeSelect)) {
        ExtendSelectionTo(index);
        event->accept();
        return;
    }
    SetSelection(CellOf(index));
    // From here a drag selects a block.
    QTableView::mousePressEvent(event);
}

void StringGrid::mouseMoveEvent(QMouseEvent* event) {
    // A drag keeps the pressed cell as the anchor.
    const QScopedValueRollback extending(extending_, true);
    // The drag changes the current cell inside this call, and currentChanged then finds the flag
    // set.
    QTableView::mouseMoveEvent(event);
}

void StringGrid::mouseDoubleClickEvent(QMouseEvent* event) {
    const QModelIndex index = indexAt(event->position().toPoint());
    if (event->button() != Qt::LeftButton || !index.isValid() || !options_.testFlag(goEditing)) {
        QTableView::mouseDoubleClickEvent(event);
        return;
    }
    SetSelection(CellOf(index));
    // Opening by double click first puts the caret at the end, through KeepEditorText; the lines
    // below then move it to the click.
    if (!edit(index, DoubleClicked, event)) return;
    // The caret goes where the text was clicked, as in a spreadsheet.
    if (auto* line = qobject_cast<QLineEdit*>(delegate_->OpenEditor())) {
        // Mouse positions are relative to the viewport, while cursorPositionAt expects the
        // editor's own coordinates.
        const QPoint inEditor = line->mapFrom(viewport(), event->position().toPoint());
        line->setCursorPosition(line->cursorPositionAt(inEditor));
    }
    event->accept();
}

void StringGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableView::currentChanged(current, previous);
    // The anchor follows the current cell except while a drag or a Shift move is extending the
    // selection.
    if (!extending_) anchor_ = current;
}

void StringGrid::ExtendSelectionTo(const QModelIndex& index) {
    // A persistent index turns invalid when its row is removed; the block then starts from the
    // current cell.
    const QModelIndex from = anchor_.isValid() ? QModelIndex(anchor_) : currentIndex();
    if (!from.isValid()) return;
    // Taking the minimum and maximum lets the block grow in any direction: from row 4, column 2 to
    // row 1, column 3 it spans rows 1 to 4 and columns 2 to 3.
    const QModelIndex topLeft =
        model_.index(std::min(from.row(), index.row()), std::min(from.column(), index.column()));
    const QModelIndex bottomRight =
        model_.index(std::max(from.row(), index.row()), std::max(from.column(), index.column()));
    const QScopedValueRollback extending(extending_, true);
    // NoUpdate moves the current cell without touching the selection, so the next Shift+arrow goes
    // on from here while the block is set separately.
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
    selectionModel()->select(QItemSelection(topLeft, bottomRight), QItemSelectionModel::ClearAndSelect);
}

QModelIndex StringGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    const QModelIndex current = currentIndex();
    const bool onLastCell =
        current.isValid() && current.row() == model_.rowCount() - 1 && current.column() == model_.columnCount() - 1;
    const bool onFirstCell = current.isValid() && current.row() == 0 && current.column() == 0;
    // Tab on the last cell starts a new row instead of wrapping round to the
    // first cell, where the next value typed would replace the first count.
    if (action == MoveNext && onLastCell && options_.testFlag(goEditing)) {
        // The append is an undoable change like any other. The old last row had index
        // current.row(), so the new one is the next.
        AppendRow();
        return model_.index(current.row() + 1, 0);
    }
    // Staying put keeps Shift+Tab from wrapping round to the last cell.
    if (action == MovePrevious && onFirstCell) return current;
    return QTableView::moveCursor(action, modifiers);
}

void StringGrid::CopyToClipboard() const {
    QGuiApplication::clipboard()->setText(QString::fromStdString(CellBlockAsTabText(SelectedCells())));
}

void StringGrid::MoveDown() {
    const QModelIndex current = currentIndex();
    // On the last row Enter leaves the current cell where it is; only Tab appends a row.
    if (!current.isValid() || current.row() + 1 >= model_.rowCount()) return;
    setCurrentIndex(model_.index(current.row() + 1, current.column()));
}

void StringGrid::LeaveGrid(bool forward) {
    // The editor is closed before the focus moves on, so its text is committed while it still
    // belongs to the grid.
    SetEditorMode(false);
    // QWidget's own focus step: the view's would move between its cells.
    QWidget::focusNextPrevChild(forward);
}

// Replaces no rows at RowCount, one past the last row: with RowCount 5 the new empty row is row 5,
// and its first data cell gets selected.
void StringGrid::AppendRow() {
    const int row = RowCount();
    ChangeRows(row, 0, CellBlock(1, std::vector<std::string>(ColCount() - 1)), {1, row, 1, row});
}

}  // namespace quillon
