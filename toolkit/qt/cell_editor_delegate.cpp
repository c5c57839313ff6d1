/*
 * Passes each edit of a cell to a sink while the user types, instead of writing to the model.
 * createEditor notes the cell and its text and ties typing to commitData, upon which the view
 * calls setModelData. RevertEdit uses the noted text to undo what the sink has already received.
 */
#include "toolkit/qt/cell_editor_delegate.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace quillon {

CellEditorDelegate::CellEditorDelegate(EditSink sink, QObject* parent)
    : QStyledItemDelegate(parent), sink_(std::move(sink)) {}

QWidget* CellEditorDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                          const QModelIndex& index) const {
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        // Qt declares createEditor const; committing is a signal of the delegate.
        auto* delegate = const_cast<CellEditorDelegate*>(this);
        // textEdited fires for the user's typing but not for setText, so filling the editor
        // commits nothing.
        connect(line, &QLineEdit::textEdited, delegate, [delegate, line] { emit delegate->commitData(line); });
    }
    editor_ = editor;
    edited_ = index;
    textBeforeEdit_ = index.data(Qt::EditRole).toString();
    ++session_;
    return editor;
}

void CellEditorDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    auto* line = qobject_cast<QLineEdit*>(editor);
    // Setting an equal text again would move the cursor to the end in the middle of typing.
    if (line && line->text() == index.data(Qt::EditRole).toString()) return;
    QStyledItemDelegate::setEditorData(editor, index);
}

void CellEditorDelegate::setModelData(QWidget* editor, QAbstractItemModel* /*model*/, const QModelIndex& index) const {
    if (const auto* line = qobject_cast<const QLineEdit*>(editor)) sink_(index, line->text());
}

void CellEditorDelegate::RevertEdit() const {
    if (edited_.isValid()) sink_(edited_, textBeforeEdit_);
}

bool CellEditorDelegate::eventFilter(QObject* editor, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<const QKeyEvent*>(event)->key();
        // The base class would commit and close the editor on these keys; returning false lets the
        // editor receive them instead.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) return false;
    }
    return QStyledItemDelegate::eventFilter(editor, event);
}

}  // namespace quillon
