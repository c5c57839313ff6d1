#pragma once
// The in-place editor of a StringGrid. Every keystroke goes straight into the
// cell, so the table always holds what the user sees, even while the editor
// is still open when a button reads it.

#include <QPointer>
#include <QStyledItemDelegate>

namespace quillon {

class CellEditorDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    // Leaves the editor alone when it already shows the cell's text: the
    // cell changed because of the editor, and resetting it would move the
    // cursor to the end while the user types.
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;

    // The editor that is open, or null.
    QWidget* OpenEditor() const { return editor_; }

private:
    mutable QPointer<QWidget> editor_;
};

}  // namespace quillon
