#include "toolkit/qt/string_grid.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <algorithm>

#include "toolkit/qt/cell_editor_delegate.h"
#include "toolkit/qt/font_cell_height.h"

namespace quillon {
namespace {

// A fresh grid: five columns and rows, one of each fixed.
constexpr int kInitialCount = 5;

constexpr GridOptions kDefaultOptions =
    GridOptions(goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine | goRangeSelect);

constexpr QAbstractItemView::EditTriggers kEditingTriggers =
    QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed | QAbstractItemView::DoubleClicked |
    QAbstractItemView::SelectedClicked;

bool IsLeaveKey(const QKeyEvent& event) {
    return event.modifiers().testFlag(Qt::ControlModifier) &&
           (event.key() == Qt::Key_Tab || event.key() == Qt::Key_Backtab);
}

bool LeavesForward(const QKeyEvent& event) {
    return event.key() == Qt::Key_Tab && !event.modifiers().testFlag(Qt::ShiftModifier);
}

bool IsEnterKey(const QKeyEvent& event) {
    return (event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter) &&
           (event.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

CellBlock ClipboardBlock() { return ParseCellBlock(QGuiApplication::clipboard()->text().toStdString()); }

}  // namespace

StringGrid::StringGrid(QWidget* parent)
    : QTableView(parent), model_(kInitialCount, kInitialCount, this), delegate_(new CellEditorDelegate(this)) {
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
            const QItemSelectionRange& range = selected.first();
            rect = {range.left() + 1, range.top() + 1, range.right() + 1, range.bottom() + 1};
        }
    }
    return rect;
}

void StringGrid::SetSelection(const GridRect& rect) {
    const QModelIndex topLeft = model_.index(rect.Top - 1, rect.Left - 1);
    const QModelIndex bottomRight = model_.index(rect.Bottom - 1, rect.Right - 1);
    setCurrentIndex(topLeft);
    selectionModel()->select(QItemSelection(topLeft, bottomRight), QItemSelectionModel::ClearAndSelect);
}

void StringGrid::SetOptions(GridOptions options) {
    options_ = options;
    setShowGrid(options.testAnyFlags(goVertLine | goHorzLine));
    setSelectionMode(options.testFlag(goRangeSelect) ? QAbstractItemView::ContiguousSelection
                                                     : QAbstractItemView::SingleSelection);
    model_.SetEditable(options.testFlag(goEditing));
    setEditTriggers(options.testFlag(goEditing) ? kEditingTriggers : QAbstractItemView::NoEditTriggers);
}

bool StringGrid::EditorMode() const { return state() == QAbstractItemView::EditingState || editorPending_; }

void StringGrid::SetEditorMode(bool open) {
    if (!open) {
        editorPending_ = false;
        if (QWidget* editor = delegate_->OpenEditor(); editor && state() == EditingState) {
            commitData(editor);
            closeEditor(editor, QAbstractItemDelegate::NoHint);
        }
        return;
    }
    if (!options_.testFlag(goEditing)) return;
    if (isVisible()) {
        OpenEditor();
    } else {
        editorPending_ = true;
    }
}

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

void StringGrid::PasteBlock(const CellBlock& block) {
    if (block.empty() || !options_.testFlag(goEditing)) return;
    const GridRect at = Selection();
    const int bottom = at.Top + static_cast<int>(block.size()) - 1;
    int right = at.Left;
    BeginUpdate();
    AppendRowsThrough(bottom);
    for (int r = 0; r < static_cast<int>(block.size()); ++r) {
        const std::vector<std::string>& row = block[r];
        for (int c = 0; c < static_cast<int>(row.size()) && at.Left + c < ColCount(); ++c) {
            Cells(at.Left + c, at.Top + r) = row[c];
            right = std::max(right, at.Left + c);
        }
    }
    EndUpdate();
    SetSelection({at.Left, at.Top, right, bottom});
}

void StringGrid::ClearSelectedCells() {
    if (!options_.testFlag(goEditing)) return;
    const GridRect selected = Selection();
    BeginUpdate();
    for (int r = selected.Top; r <= selected.Bottom; ++r) {
        for (int c = selected.Left; c <= selected.Right; ++c) Cells(c, r) = "";
    }
    EndUpdate();
}

void StringGrid::keyPressEvent(QKeyEvent* event) {
    if (HandleGridKey(*event)) return;
    if (event->key() == Qt::Key_Delete && event->modifiers() == Qt::NoModifier) {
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
    if (event->type() != QEvent::KeyPress || watched != delegate_->OpenEditor()) {
        return QTableView::eventFilter(watched, event);
    }
    const auto& key = static_cast<const QKeyEvent&>(*event);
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

bool StringGrid::HandleGridKey(const QKeyEvent& event) {
    if (IsLeaveKey(event)) {
        LeaveGrid(LeavesForward(event));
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
    const bool editing = QTableView::edit(index, trigger, event);
    if (QWidget* editor = delegate_->OpenEditor()) editor->installEventFilter(this);
    return editing;
}

void StringGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    QTableView::closeEditor(editor, hint);
    // Escape: the cell already holds what was typed, so it gets its text back.
    if (hint == QAbstractItemDelegate::RevertModelCache) delegate_->RevertEdit(model_);
}

QModelIndex StringGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    const QModelIndex current = currentIndex();
    const bool onLastCell =
        current.isValid() && current.row() == model_.rowCount() - 1 && current.column() == model_.columnCount() - 1;
    const bool onFirstCell = current.isValid() && current.row() == 0 && current.column() == 0;
    // Tab on the last cell starts a new row instead of wrapping round to the
    // first cell, where the next value typed would replace the first count.
    if (action == MoveNext && onLastCell && options_.testFlag(goEditing)) {
        AppendRowsThrough(RowCount());
        return model_.index(current.row() + 1, 0);
    }
    if (action == MovePrevious && onFirstCell) return current;
    return QTableView::moveCursor(action, modifiers);
}

void StringGrid::CopyToClipboard() const {
    QGuiApplication::clipboard()->setText(QString::fromStdString(CellBlockAsTabText(SelectedCells())));
}

void StringGrid::MoveDown() {
    const QModelIndex current = currentIndex();
    if (!current.isValid() || current.row() + 1 >= model_.rowCount()) return;
    setCurrentIndex(model_.index(current.row() + 1, current.column()));
}

void StringGrid::LeaveGrid(bool forward) {
    SetEditorMode(false);
    // QWidget's own focus step: the view's would move between its cells.
    QWidget::focusNextPrevChild(forward);
}

void StringGrid::AppendRowsThrough(int lastRow) {
    if (lastRow < RowCount()) return;
    const int first = RowCount();
    SetRowCount(lastRow + 1);
    emit RowsAppended(first, lastRow);
}

}  // namespace quillon
