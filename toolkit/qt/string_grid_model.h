#pragma once
// The cells of a StringGrid: a table of texts of ColCount columns and RowCount
// rows, addressed as (column, row) from 0. Row 0 and column 0 are the fixed
// heading row and label column: the view shows them as its headers, so they
// stay in place while the data cells scroll. The Qt side of the model sees
// only the data cells, shifted by one in both directions.
//
// The texts are stored flat, one std::string per cell (UTF-8); short counts
// fit the string's own buffer, so a table of a million rows needs no heap
// allocation per cell and only the visible cells are ever converted for
// display.

#include <QAbstractTableModel>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quillon {

class StringGridModel : public QAbstractTableModel {
    Q_OBJECT

public:
    StringGridModel(int colCount, int rowCount, QObject* parent = nullptr);

    int ColCount() const { return colCount_; }
    int RowCount() const { return rowCount_; }
    // Both keep the texts of the cells that stay; new cells are empty. There is
    // always the fixed row and the fixed column: counts below 1 are clamped.
    void SetColCount(int count);
    void SetRowCount(int count);
    // Empty rows put in before `row` (at most RowCount, to append), and rows
    // taken out from `row` on; the rows below move with their texts.
    void InsertRows(int row, int count);
    void RemoveRows(int row, int count);

    // RangeError outside the table.
    const std::string& Cell(int col, int row) const;
    void SetCell(int col, int row, std::string_view text);

    // Between BeginUpdate and EndUpdate (nestable) changed texts are not
    // announced one by one; the last EndUpdate announces them all at once.
    // Added and removed rows are always announced. For bulk changes such as
    // loading a file or moving every row below an inserted one.
    void BeginUpdate();
    void EndUpdate();

    // Whether the views may open an editor on data cells.
    void SetEditable(bool editable);

    // Cells shown as faulty until their text changes or the marks are reset.
    void SetMarkedCells(std::vector<std::pair<int, int>> cells);
    bool IsMarked(int col, int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    std::size_t Offset(int col, int row) const;
    bool AnnouncingCells() const { return updateDepth_ == 0; }

    int colCount_;
    int rowCount_;
    std::vector<std::string> cells_;  // row-major
    int updateDepth_ = 0;
    bool editable_ = false;
    std::vector<std::pair<int, int>> marked_;  // (column, row), few
};

}  // namespace quillon
