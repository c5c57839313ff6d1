#pragma once
// A table of texts with a fixed heading row and label column, in the terms
// the count table's algorithms are written in: Cells(col, row) with row 0 and
// column 0 fixed, RowCount, ColCount, ColWidths, Selection, Options and
// EditorMode. A QTableView over our own StringGridModel; the fixed row and
// column are the view's headers.
//
// The mouse and the keyboard work as in a spreadsheet: a click selects that
// cell alone and never edits it, a key typed on a selected cell replaces its
// text, F2 or a double click edits it keeping its text (the caret where the
// double click was), Shift+click and Shift+arrows extend the selection from
// the cell last chosen, a drag selects a block.
// Ctrl+V pastes a block from the clipboard at the selection (also from the
// open editor), Ctrl+C copies the selected block, Delete clears it, Enter
// moves down, F2 edits the cell keeping its text, Escape cancels an edit, Tab
// on the last cell of an editable grid appends a row, and Ctrl+Tab
// (Ctrl+Shift+Tab) leaves the grid for the next (previous) control.
//
// Every change the user makes to the data rows (typing, paste, Delete, rows
// appended, and the changes its owner makes through ChangeRows) goes on the
// grid's undo stack. Writing Cells directly is for set-up and labels: it is
// not undone.

#include <QPersistentModelIndex>
#include <QTableView>
#include <QUndoStack>
#include <optional>
#include <string>
#include <string_view>

#include "toolkit/qt/cell_block.h"
#include "toolkit/qt/cell_editor_delegate.h"
#include "toolkit/qt/grid_options.h"
#include "toolkit/qt/row_change.h"
#include "toolkit/qt/string_grid_model.h"

namespace quillon {

class StringGrid : public QTableView {
    Q_OBJECT

public:
    static constexpr int kDefaultColWidth = 64;
    static constexpr int kDefaultRowHeight = 24;

    // A writable cell: `grid.Cells(c, r) = grid.Cells(c, r - 1);` copies a text.
    class CellRef {
    public:
        CellRef(StringGridModel& model, int col, int row) : model_(model), col_(col), row_(row) {}
        CellRef& operator=(std::string_view text) {
            model_.SetCell(col_, row_, text);
            return *this;
        }
        CellRef& operator=(const CellRef& other) {
            return *this = std::string_view(other.model_.Cell(other.col_, other.row_));
        }
        operator const std::string&() const { return model_.Cell(col_, row_); }
        const std::string& Text() const { return model_.Cell(col_, row_); }
        friend bool operator==(const CellRef& cell, std::string_view text) { return cell.Text() == text; }

    private:
        StringGridModel& model_;
        int col_;
        int row_;
    };

    explicit StringGrid(QWidget* parent = nullptr);

    // Opening the editor on a cell, beside the override below.
    using QTableView::edit;

    CellRef Cells(int col, int row) { return {model_, col, row}; }
    const std::string& Cells(int col, int row) const { return model_.Cell(col, row); }

    int RowCount() const { return model_.RowCount(); }
    void SetRowCount(int count) { model_.SetRowCount(count); }
    int ColCount() const { return model_.ColCount(); }
    void SetColCount(int count);

    int ColWidths(int col) const;
    void SetColWidths(int col, int width);
    int DefaultRowHeight() const;

    // The selected block; without goRangeSelect the current cell.
    GridRect Selection() const;
    // Selects `rect`, cut to the data cells, with its top-left cell current.
    void SetSelection(const GridRect& rect);

    GridOptions Options() const { return options_; }
    void SetOptions(GridOptions options);

    // Whether the in-place editor is open. Opening it before the grid is shown
    // opens it as soon as it is.
    bool EditorMode() const;
    void SetEditorMode(bool open);

    // The font's cell height (ascent + descent) in pixels.
    void SetFontHeight(int pixels);

    // Bulk changes without a repaint per cell (nestable). An open editor is
    // closed first (its text is already in its cell), so it never shows a
    // text that the change moved away.
    void BeginUpdate();
    void EndUpdate() { model_.EndUpdate(); }

    // The selected block of cells.
    CellBlock SelectedCells() const;
    // Puts `block` with its first cell on the selection's top-left cell and
    // selects it; rows past the last row are appended. A block with a text
    // that would lie past the last column is refused whole (PasteRefused);
    // empty cells there are dropped.
    void PasteBlock(const CellBlock& block);
    // Empties every selected cell.
    void ClearSelectedCells();

    // The texts of columns 1 to ColCount - 1 of `count` data rows from `first` on.
    CellBlock DataRows(int first, int count) const;
    // Replaces `count` data rows from `first` on by `rows` (texts of columns
    // 1 to ColCount - 1; missing ones empty) as one change the user can undo,
    // and selects `selectionAfter`.
    void ChangeRows(int first, int count, CellBlock rows, const GridRect& selectionAfter);

    QUndoStack& UndoStack() { return undoStack_; }
    // Undoes (redoes) the last change, once an open editor has been closed.
    void Undo();
    void Redo();

    // Shows `cells` (column, row) as faulty until their texts change.
    void MarkCells(std::vector<std::pair<int, int>> cells) { model_.SetMarkedCells(std::move(cells)); }
    bool IsMarked(int col, int row) const { return model_.IsMarked(col, row); }

signals:
    // Rows from `first` on were inserted, removed or moved, so their labels
    // in column 0 are to be renewed. Sent while the change is under way (a
    // label written then costs no repaint of its own).
    void RowsRenumbered(int first);
    // A paste was refused: line `line` (from 1) of the block holds `cells`
    // cells up to its last text, more than fit from column `firstColumn`.
    void PasteRefused(int line, int cells, int firstColumn);

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // Keys of the open editor that act on the grid.
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    friend class RowChange;
    // Replaces `count` data rows from `first` on by `rows`, without undo.
    void SpliceRows(int first, int count, const CellBlock& rows);
    void SetDataRow(int row, const std::vector<std::string>& texts);
    // What the editor typed into a cell, as a change that can be undone.
    void EditCell(const QModelIndex& index, const QString& text);
    // Selects the block from the anchor cell to `index`, which becomes current.
    void ExtendSelectionTo(const QModelIndex& index);
    // Closes the editor (its text is in its cell already) without the
    // delegate's own closing on focus loss coming after it.
    void CloseEditor(QWidget* editor);
    // Opened by F2 or a double click, the editor keeps the cell's text with the
    // cursor at its end (Qt selects it all, so that a key would replace it).
    void KeepEditorText();
    // The move of a key that extends the selection (Shift with an arrow,
    // Home, End, Page Up or Page Down).
    static std::optional<CursorAction> ExtendingMove(const QKeyEvent& event);
    void OpenEditor();
    // The keys that work alike with and without the editor; true when handled.
    bool HandleGridKey(const QKeyEvent& event);
    void CopyToClipboard() const;
    void MoveDown();
    void LeaveGrid(bool forward);
    void AppendRow();

    StringGridModel model_;
    CellEditorDelegate* delegate_;  // owned by the view
    QUndoStack undoStack_;
    GridOptions options_;
    bool editorPending_ = false;
    // The cell a Shift+click or Shift+arrow extends the selection from: the
    // cell last chosen without Shift.
    QPersistentModelIndex anchor_;
    bool extending_ = false;
};

}  // namespace quillon
