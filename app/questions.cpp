/*
 * Asks modal questions whose answer is found by comparing the clicked button with the ones added.
 * The safe choice is also the escape button, so dismissing a box changes nothing.
 */
#include "app/questions.h"

#include <QCoreApplication>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>

#include "toolkit/qt/message_boxes.h"

namespace quillon {

SaveChangesAnswer AskSaveChanges(QWidget* parent) {
    QMessageBox box(QMessageBox::Question, BoxTitle(),
                    QCoreApplication::translate("Questions", "表の変更が保存されていません。保存しますか？"),
                    QMessageBox::NoButton, parent);
    // The box owns its buttons and lives until the function returns, so these pointers can still
    // be compared after exec().
    QPushButton* save = box.addButton(QCoreApplication::translate("Questions", "保存する"), QMessageBox::AcceptRole);
    QPushButton* discard =
        box.addButton(QCoreApplication::translate("Questions", "保存しない"), QMessageBox::DestructiveRole);
    QPushButton* cancel =
        box.addButton(QCoreApplication::translate("Questions", "キャンセル"), QMessageBox::RejectRole);
    // Enter saves, which loses nothing; Escape cancels.
    box.setDefaultButton(save);
    box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() == save) return SaveChangesAnswer::Save;
    if (box.clickedButton() == discard) return SaveChangesAnswer::Discard;
    // Whatever was not a clear save or discard counts as cancel, so the table is kept.
    return SaveChangesAnswer::Cancel;
}

bool AskReplaceFile(QWidget* parent, const std::filesystem::path& path) {
    // The path's bytes go through Qt's file name decoding to become readable text in the message.
    const QString name = QFile::decodeName(QByteArray::fromStdString(path.string()));
    QMessageBox box(QMessageBox::Warning, BoxTitle(),
                    QCoreApplication::translate("Questions", "%1 は既にあります。置き換えますか？").arg(name),
                    QMessageBox::NoButton, parent);
    QPushButton* replace =
        box.addButton(QCoreApplication::translate("Questions", "置き換える"), QMessageBox::AcceptRole);
    QPushButton* keep = box.addButton(QCoreApplication::translate("Questions", "キャンセル"), QMessageBox::RejectRole);
    // Replacing loses a file: it is never the answer of a stray Enter.
    box.setDefaultButton(keep);
    box.setEscapeButton(keep);
    box.exec();
    // True for the replace button alone; Escape or closing the box keeps the file.
    return box.clickedButton() == replace;
}

}  // namespace quillon
