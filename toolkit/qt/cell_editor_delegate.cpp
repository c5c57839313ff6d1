#include "toolkit/qt/cell_editor_delegate.h"

#include <QLineEdit>

namespace quillon {

QWidget* CellEditorDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                          const QModelIndex& index) const {
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        // Qt declares createEditor const; committing is a signal of the delegate.
        auto* delegate = const_cast<CellEditorDelegate*>(this);
        connect(line, &QLineEdit::textEdited, delegate, [delegate, line] { emit delegate->commitData(line); });
    }
    editor_ = editor;
    edited_ = index;
    textBeforeEdit_ = index.data(Qt::EditRole).toString();
    return editor;
}

void CellEditorDelegate::RevertEdit(QAbstractItemModel& model) const {
    if (edited_.isValid() && edited_.model() == &model) model.setData(edited_, textBeforeEdit_, Qt::EditRole);
}

void CellEditorDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    auto* line = qobject_cast<QLineEdit*>(editor);
    if (line && line->text() == index.data(Qt::EditRole).toString()) return;
    QStyledItemDelegate::setEditorData(editor, index);
}

}  // namespace quillon
