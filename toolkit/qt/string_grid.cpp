#include "toolkit/qt/string_grid.h"

#include <QHeaderView>
#include <QItemSelectionModel>

#include "toolkit/qt/cell_editor_delegate.h"
#include "toolkit/qt/font_cell_height.h"

namespace quillon {
namespace {

// A fresh grid: five columns and rows, one of each fixed.
constexpr int kInitialCount = 5;

constexpr GridOptions kDefaultOptions =
    GridOptions(goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine | goRangeSelect);

constexpr QAbstractItemView::EditTriggers kEditingTriggers =
    QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed |
    QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked;

}  // namespace

StringGrid::StringGrid(QWidget* parent)
    : QTableView(parent),
      model_(kInitialCount, kInitialCount, this),
      delegate_(new CellEditorDelegate(this)) {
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
        header->setDefaultSectionSize(header == horizontalHeader() ? kDefaultColWidth
                                                                   : kDefaultRowHeight);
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

void StringGrid::SetColCount(int count) {
    model_.SetColCount(count);
}

int StringGrid::ColWidths(int col) const {
    return col == 0 ? verticalHeader()->width() : columnWidth(col - 1);
}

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
    selectionModel()->select(QItemSelection(topLeft, bottomRight),
                             QItemSelectionModel::ClearAndSelect);
}

void StringGrid::SetOptions(GridOptions options) {
    options_ = options;
    setShowGrid(options.testAnyFlags(goVertLine | goHorzLine));
    setSelectionMode(options.testFlag(goRangeSelect) ? QAbstractItemView::ContiguousSelection
                                                     : QAbstractItemView::SingleSelection);
    model_.SetEditable(options.testFlag(goEditing));
    setEditTriggers(options.testFlag(goEditing) ? kEditingTriggers
                                                : QAbstractItemView::NoEditTriggers);
}

bool StringGrid::EditorMode() const {
    return state() == QAbstractItemView::EditingState || editorPending_;
}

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

}  // namespace quillon
