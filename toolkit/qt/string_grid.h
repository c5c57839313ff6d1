#pragma once
// A table of texts with a fixed heading row and label column, in the terms
// the count table's algorithms are written in: Cells(col, row) with row 0 and
// column 0 fixed, RowCount, ColCount, ColWidths, Selection, Options and
// EditorMode. A QTableView over our own StringGridModel; the fixed row and
// column are the view's headers.
//
// The keyboard works as in a spreadsheet: Ctrl+V pastes a block from the
// clipboard at the selection (also from the open editor), Ctrl+C copies the
// selected block, Delete clears it, Enter moves down, Escape cancels an edit,
// Tab on the last cell of an editable grid appends a row, and Ctrl+Tab
// (Ctrl+Shift+Tab) leaves the grid for the next (previous) control.

#include <QTableView>
#include <string>
#include <string_view>

#include "toolkit/qt/cell_block.h"
#include "toolkit/qt/cell_editor_delegate.h"
#include "toolkit/qt/grid_options.h"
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
    // selects it. Cells past the last column are dropped; rows past the last
    // row are appended.
    void PasteBlock(const CellBlock& block);
    // Empties every selected cell.
    void ClearSelectedCells();

signals:
    // The grid appended rows first..last (a paste, Tab on the last cell);
    // their cells are empty.
    void RowsAppended(int first, int last);

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // Keys of the open editor that act on the grid.
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;

private:
    void OpenEditor();
    // The keys that work alike with and without the editor; true when handled.
    bool HandleGridKey(const QKeyEvent& event);
    void CopyToClipboard() const;
    void MoveDown();
    void LeaveGrid(bool forward);
    void AppendRowsThrough(int lastRow);

    StringGridModel model_;
    CellEditorDelegate* delegate_;  // owned by the view
    GridOptions options_;
    bool editorPending_ = false;
};

}  // namespace quillon
