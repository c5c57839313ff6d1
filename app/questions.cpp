#include "app/questions.h"

#include <QFile>
#include <QMessageBox>
#include <QPushButton>

#include "toolkit/qt/message_boxes.h"

namespace quillon {

SaveChangesAnswer AskSaveChanges(QWidget* parent) {
    QMessageBox box(QMessageBox::Question, BoxTitle(), QStringLiteral("表の変更が保存されていません。保存しますか？"),
                    QMessageBox::NoButton, parent);
    QPushButton* save = box.addButton(QStringLiteral("保存する"), QMessageBox::AcceptRole);
    QPushButton* discard = box.addButton(QStringLiteral("保存しない"), QMessageBox::DestructiveRole);
    QPushButton* cancel = box.addButton(QStringLiteral("キャンセル"), QMessageBox::RejectRole);
    box.setDefaultButton(save);
    box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() == save) return SaveChangesAnswer::Save;
    if (box.clickedButton() == discard) return SaveChangesAnswer::Discard;
    return SaveChangesAnswer::Cancel;
}

bool AskReplaceFile(QWidget* parent, const std::filesystem::path& path) {
    const QString name = QFile::decodeName(QByteArray::fromStdString(path.string()));
    QMessageBox box(QMessageBox::Warning, BoxTitle(), QStringLiteral("%1 は既にあります。置き換えますか？").arg(name),
                    QMessageBox::NoButton, parent);
    QPushButton* replace = box.addButton(QStringLiteral("置き換える"), QMessageBox::AcceptRole);
    QPushButton* keep = box.addButton(QStringLiteral("キャンセル"), QMessageBox::RejectRole);
    // Replacing loses a file: it is never the answer of a stray Enter.
    box.setDefaultButton(keep);
    box.setEscapeButton(keep);
    box.exec();
    return box.clickedButton() == replace;
}

}  // namespace quillon
