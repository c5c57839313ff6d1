// PQuillon: the desktop program. Starts the application, creates the main
// window and runs the message loop until the main window closes.

#include <QApplication>

#include "app/main_form.h"
#include "toolkit/qt/message_boxes.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    // Only the main window's closing ends the program.
    QApplication::setQuitOnLastWindowClosed(false);
    quillon::InstallMessageBoxes();
    quillon::TForm1 Form1;
    Form1.show();
    return QApplication::exec();
}
