/*
 * Builds the About text in one function and shows it with another, so the text can also be had
 * without opening a box.
 */
#include "app/about_box.h"

#include <QCoreApplication>
#include <QMessageBox>

#include "toolkit/version.h"

namespace quillon {

QString AboutText() {
    // One arg call fills both places marked %1, so the heading and the citation give the same
    // version.
    return QCoreApplication::translate("AboutBox",
                                       "Quillon %1\n"
                                       "二値正規モデルによる信号検出分析（最尤法）\n\n"
                                       "論文では次のように引用してください：\n"
                                       "Quillon (version %1), a program for fitting the binormal model of signal "
                                       "detection by maximum likelihood.")
        .arg(QString::fromLatin1(kQuillonVersion));
}

void ShowAboutBox(QWidget* parent) {
    QMessageBox::about(parent, QCoreApplication::translate("AboutBox", "Quillon について"), AboutText());
}

}  // namespace quillon
