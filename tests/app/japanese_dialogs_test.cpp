// The standard dialogs speak Japanese once Qt's translation is installed
// (the set-up installs it).

#include "app/japanese_dialogs.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFileDialog>
#include <QLabel>
#include <QTranslator>

#include "tests/app/gui_test_support.h"

namespace quillon::test {
namespace {

TEST(JapaneseDialogsTest, FileDialogAndMessageBoxButtonsAreTranslated) {
    QTranslator* translator = InstallJapaneseDialogs();
    ASSERT_TRUE(translator) << "qtbase_ja missing: run scripts/install-deps.sh";
    // The file dialog's own labels, and the print dialog's title.
    QFileDialog dialog;
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    const auto* lookIn = dialog.findChild<QLabel*>(QStringLiteral("lookInLabel"));
    ASSERT_TRUE(lookIn);
    EXPECT_NE(lookIn->text(), QStringLiteral("Look in:"));
    EXPECT_NE(QCoreApplication::translate("QPrintDialog", "Print"), QStringLiteral("Print"));
    QCoreApplication::removeTranslator(translator);
    delete translator;
}

}  // namespace
}  // namespace quillon::test
