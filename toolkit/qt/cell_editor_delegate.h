#pragma once
// The in-place editor of a StringGrid. Every keystroke goes straight into the
// cell, so the table always holds what the user sees, even while the editor
// is still open when a button reads it. What the editor writes goes through
// an edit sink (the grid's undo stack), never into the model behind its back.
// The text the cell held when the editor opened is kept, so that cancelling
// the edit can put it back.

#include <QPersistentModelIndex>
#include <QPointer>
#include <QString>
#include <QStyledItemDelegate>
#include <functional>

namespace quillon {

class CellEditorDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    // Receives the editor's text for its cell.
    using EditSink = std::function<void(const QModelIndex& index, const QString& text)>;

    CellEditorDelegate(EditSink sink, QObject* parent);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // Leaves the editor alone when it already shows the cell's text: the
    // cell changed because of the editor, and resetting it would move the
    // cursor to the end while the user types.
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

    // The editor that is open, or null.
    QWidget* OpenEditor() const { return editor_; }
    // Counts the editors opened: the keystrokes of one editor share a number.
    int EditSession() const { return session_; }

    // Gives the cell being edited back the text it held before the edit.
    void RevertEdit() const;

protected:
    // Enter is the grid's to handle (commit, close, move down), never
    // answered here too: Qt's delegate would close the editor a second time
    // later, when it is no longer the view's, and say so on standard error.
    bool eventFilter(QObject* editor, QEvent* event) override;

private:
    EditSink sink_;
    mutable QPointer<QWidget> editor_;
    mutable QPersistentModelIndex edited_;
    mutable QString textBeforeEdit_;
    mutable int session_ = 0;
};

}  // namespace quillon
