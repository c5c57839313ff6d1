/*
 * Keeps a table of texts in one flat row-major vector and presents it to Qt views with the fixed
 * row and column split off as headers. Grid coordinates count from 0 with the fixed cells
 * included, while Qt indexes cover data cells alone, so grid cell (1, 1) is model index row 0,
 * column 0. Reads and writes of a single cell pass through Offset, which checks the range. Changes
 * of shape are bracketed by Qt's begin and end calls, with the vector and the counts updated in
 * between. Text changes are announced at once, or together when the outermost EndUpdate runs.
 */
#include "toolkit/qt/string_grid_model.h"

#include <QBrush>
#include <QColor>
#include <algorithm>

#include "toolkit/errors.h"

namespace quillon {
namespace {

// A faulty cell's background: a light red that keeps black text readable.
const QColor kMarkedCellColour(255, 200, 200);

}  // namespace

// The size of cells_ is taken from the clamped members, not the arguments, which relies on both
// counts being declared before cells_.
StringGridModel::StringGridModel(int colCount, int rowCount, QObject* parent)
    : QAbstractTableModel(parent),
      colCount_(std::max(colCount, 1)),
      rowCount_(std::max(rowCount, 1)),
      cells_(static_cast<std::size_t>(colCount_) * rowCount_) {}

std::size_t StringGridModel::Offset(int col, int row) const {
    if (col < 0 || col >= colCount_ || row < 0 || row >= rowCount_) {
        throw RangeError();
    }
    // With 4 columns, cell (1, 2) lies at 2 * 4 + 1 = 9. The cast comes first so that the product
    // is not computed in int.
    return static_cast<std::size_t>(row) * colCount_ + col;
}

const std::string& StringGridModel::Cell(int col, int row) const {
    return cells_[Offset(col, row)];
}

void StringGridModel::SetCell(int col, int row, std::string_view text) {
    std::string& cell = cells_[Offset(col, row)];
    // An equal text leaves the cell's mark in place and sends no signal.
    if (cell == text) return;
    cell.assign(text);
    std::erase(marked_, std::pair{col, row});
    // The text is stored and its mark gone by now; within an update only the signal is held back.
    if (!AnnouncingCells()) return;
    if (row == 0 && col > 0) {
        emit headerDataChanged(Qt::Horizontal, col - 1, col - 1);
    } else if (col == 0 && row > 0) {
        emit headerDataChanged(Qt::Vertical, row - 1, row - 1);
    } else if (col > 0 && row > 0) {
        const QModelIndex changed = index(row - 1, col - 1);
        emit dataChanged(changed, changed, {Qt::DisplayRole, Qt::EditRole});
    }
}

void StringGridModel::SetRowCount(int count) {
    count = std::max(count, 1);
    if (count == rowCount_) return;
    marked_.clear();
    const bool growing = count > rowCount_;
    // Model rows are grid rows less the fixed one.
    if (growing) {
        // Growing from 3 to 5 grid rows announces model rows 2 to 3; shrinking from 5 to 3
        // announces the same two as removed.
        beginInsertRows({}, rowCount_ - 1, count - 2);
    } else {
        beginRemoveRows({}, count - 1, rowCount_ - 2);
    }
    cells_.resize(static_cast<std::size_t>(count) * colCount_);
    if (!growing) cells_.shrink_to_fit();
    rowCount_ = count;
    if (growing) {
        endInsertRows();
    } else {
        endRemoveRows();
    }
}

void StringGridModel::InsertRows(int row, int count) {
    if (count <= 0) return;
    // A row equal to rowCount_ appends. Offset would reject that row, so the insert position below
    // is computed directly.
    if (row < 1 || row > rowCount_) throw RangeError();
    marked_.clear();
    // Inserting 3 rows before grid row 2 announces model rows 1 to 3.
    beginInsertRows({}, row - 1, row + count - 2);
    const auto at = cells_.begin() + static_cast<std::ptrdiff_t>(row) * colCount_;
    cells_.insert(at, static_cast<std::size_t>(count) * colCount_, std::string());
    rowCount_ += count;
    endInsertRows();
}

void StringGridModel::RemoveRows(int row, int count) {
    if (count <= 0) return;
    // Row 0 is refused, so the heading row can't be removed.
    if (row < 1 || row + count > rowCount_) throw RangeError();
    marked_.clear();
    beginRemoveRows({}, row - 1, row + count - 2);
    const auto first = cells_.begin() + static_cast<std::ptrdiff_t>(Offset(0, row));
    cells_.erase(first, first + static_cast<std::ptrdiff_t>(count) * colCount_);
    rowCount_ -= count;
    endRemoveRows();
}

void StringGridModel::SetColCount(int count) {
    count = std::max(count, 1);
    if (count == colCount_) return;
    beginResetModel();
    std::vector<std::string> resized(static_cast<std::size_t>(count) * rowCount_);
    const int kept = std::min(count, colCount_);
    for (int row = 0; row < rowCount_; ++row) {
        for (int col = 0; col < kept; ++col) {
            // Offset still needs the old column count here, so colCount_ changes only after every
            // kept text has moved.
            resized[static_cast<std::size_t>(row) * count + col] = std::move(cells_[Offset(col, row)]);
        }
    }
    cells_ = std::move(resized);
    colCount_ = count;
    endResetModel();
}

void StringGridModel::BeginUpdate() { ++updateDepth_; }

void StringGridModel::EndUpdate() {
    // An EndUpdate without a matching BeginUpdate is ignored, and an inner one only lowers the
    // depth.
    if (updateDepth_ == 0 || --updateDepth_ > 0) return;
    if (rowCount_ > 1 && colCount_ > 1) {
        emit dataChanged(index(0, 0), index(rowCount_ - 2, colCount_ - 2), {Qt::DisplayRole, Qt::EditRole});
    }
    if (colCount_ > 1) emit headerDataChanged(Qt::Horizontal, 0, colCount_ - 2);
    if (rowCount_ > 1) emit headerDataChanged(Qt::Vertical, 0, rowCount_ - 2);
}

void StringGridModel::SetEditable(bool editable) { editable_ = editable; }

void StringGridModel::SetMarkedCells(std::vector<std::pair<int, int>> cells) {
    marked_ = std::move(cells);
    if (rowCount_ > 1 && colCount_ > 1) {
        // The whole data area is announced because cells that lost their mark need repainting as
        // well as those that gained one.
        emit dataChanged(index(0, 0), index(rowCount_ - 2, colCount_ - 2), {Qt::BackgroundRole});
    }
}

bool StringGridModel::IsMarked(int col, int row) const {
    return std::find(marked_.begin(), marked_.end(), std::pair{col, row}) != marked_.end();
}

int StringGridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rowCount_ - 1;
}

int StringGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : colCount_ - 1;
}

QVariant StringGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            return QString::fromStdString(Cell(index.column() + 1, index.row() + 1));
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
        case Qt::BackgroundRole:
            if (IsMarked(index.column() + 1, index.row() + 1)) return QBrush(kMarkedCellColour);
            return {};
        default:
            return {};
    }
}

bool StringGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole) return false;
    SetCell(index.column() + 1, index.row() + 1, value.toString().toStdString());
    return true;
}

Qt::ItemFlags StringGridModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    if (editable_) flags |= Qt::ItemIsEditable;
    return flags;
}

QVariant StringGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (section < 0) return {};
    const bool horizontal = orientation == Qt::Horizontal;
    switch (role) {
        case Qt::DisplayRole: {
            const int col = horizontal ? section + 1 : 0;
            const int row = horizontal ? 0 : section + 1;
            // A section past the end gives an empty value here, where Cell would throw.
            if (col >= colCount_ || row >= rowCount_) return {};
            return QString::fromStdString(Cell(col, row));
        }
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
        default:
            return {};
    }
}

}  // namespace quillon
