// PQuillon: the desktop program. Reads its command line, starts the
// application in the interface's language, creates the main window, loads
// the count file named on the command line, if any, and runs the message loop
// until the main window closes.

#include <QApplication>
#include <QLocale>
#include <cstdio>

#include "app/command_line_file.h"
#include "app/guide_key.h"
#include "app/interface_language.h"
#include "app/main_form.h"
#include "app/program_arguments.h"
#include "toolkit/qt/message_boxes.h"

// The exit status of a command line the program cannot read.
constexpr int kUsageErrorStatus = 2;

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    const quillon::ProgramArguments arguments = quillon::ReadProgramArguments(QCoreApplication::arguments());
    if (!arguments.error.isEmpty()) {
        std::fprintf(stderr, "quillon: %s\nUsage: quillon [--language ja|en] [FILE.csv]\n",
                     arguments.error.toLocal8Bit().constData());
        return kUsageErrorStatus;
    }
    // Only the main window's closing ends the program.
    QApplication::setQuitOnLastWindowClosed(false);
    // Window titles and message boxes carry the program's name.
    QApplication::setApplicationDisplayName(QStringLiteral("Quillon"));
    const quillon::InterfaceLanguage language =
        arguments.language.value_or(quillon::LanguageOfLocale(QLocale::system()));
    if (!quillon::InstallInterfaceLanguage(language, quillon::TranslationsFolder())) {
        std::fprintf(stderr, "quillon: the English translation is missing from %s; the interface stays Japanese\n",
                     quillon::TranslationsFolder().toLocal8Bit().constData());
    }
    quillon::InstallMessageBoxes();
    quillon::InstallGuideKey();
    quillon::TForm1 Form1;
    Form1.show();
    quillon::OpenCommandLineFileOnceShown(Form1, arguments.fileIndex > 0 ? argv[arguments.fileIndex] : nullptr);
    return QApplication::exec();
}
