// PQuillon: the desktop program. Starts the application, creates the main
// window, loads the count file named on the command line, if any, and runs
// the message loop until the main window closes.

#include <QApplication>

#include "app/command_line_file.h"
#include "app/japanese_dialogs.h"
#include "app/main_form.h"
#include "toolkit/qt/message_boxes.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    // Only the main window's closing ends the program.
    QApplication::setQuitOnLastWindowClosed(false);
    // Window titles and message boxes carry the program's name.
    QApplication::setApplicationDisplayName(QStringLiteral("Quillon"));
    quillon::InstallJapaneseDialogs();
    quillon::InstallMessageBoxes();
    quillon::TForm1 Form1;
    Form1.show();
    quillon::OpenCommandLineFile(Form1, QCoreApplication::arguments());
    return QApplication::exec();
}
