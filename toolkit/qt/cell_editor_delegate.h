#pragma once
// The in-place editor of a StringGrid. Every keystroke goes straight into the
// cell, so the table always holds what the user sees, even while the editor
// is still open when a button reads it. The text the cell held when the
// editor opened is kept, so that cancelling the edit can put it back.

#include <QPersistentModelIndex>
#include <QPointer>
#include <QString>
#include <QStyledItemDelegate>

namespace quillon {

class CellEditorDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // Leaves the editor alone when it already shows the cell's text: the
    // cell changed because of the editor, and resetting it would move the
    // cursor to the end while the user types.
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;

    // The editor that is open, or null.
    QWidget* OpenEditor() const { return editor_; }

    // Gives the cell being edited in `model` back the text it held before
    // the edit.
    void RevertEdit(QAbstractItemModel& model) const;

private:
    mutable QPointer<QWidget> editor_;
    mutable QPersistentModelIndex edited_;
    mutable QString textBeforeEdit_;
};

}  // namespace quillon
