// PQuillon: the desktop program. Reads its command line, starts the
// application in the interface's language, creates the main window, loads
// the count file named on the command line, if any, and runs the message loop
// until the main window closes.

#include <QApplication>
#include <QLocale>
#include <QStringList>
#include <cstdio>

#include "app/command_line_file.h"
#include "app/guide_key.h"
#include "app/interface_language.h"
#include "app/main_form.h"
#include "app/program_arguments.h"
#include "toolkit/qt/message_boxes.h"
#include "toolkit/version.h"

// The exit status of a command line the program cannot read.
constexpr int kUsageErrorStatus = 2;

// The command line as given, before Qt takes its own options out: --help
// and --version need no display.
QStringList GivenArguments(int argc, char* argv[]) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments.append(QString::fromLocal8Bit(argv[i]));
    return arguments;
}

// Prints `text` to standard output; false when the write failed (a closed
// pipe, a full disk), which is no success.
bool PrintOut(const QByteArray& text) { return std::fputs(text.constData(), stdout) >= 0 && std::fflush(stdout) == 0; }

int main(int argc, char* argv[]) {
    if (const quillon::ProgramArguments given = quillon::ReadProgramArguments(GivenArguments(argc, argv));
        given.error.isEmpty() && (given.help || given.version)) {
        const QByteArray text = given.help ? quillon::ProgramUsage().toLocal8Bit()
                                           : QByteArray("quillon ") + quillon::kQuillonVersion + '\n';
        return PrintOut(text) ? 0 : 1;
    }
    QApplication application(argc, argv);
    const quillon::ProgramArguments arguments = quillon::ReadProgramArguments(QCoreApplication::arguments());
    if (!arguments.error.isEmpty()) {
        std::fprintf(stderr, "quillon: %s\n%s", arguments.error.toLocal8Bit().constData(),
                     quillon::ProgramUsage().toLocal8Bit().constData());
        return kUsageErrorStatus;
    }
    // Only the main window's closing ends the program.
    QApplication::setQuitOnLastWindowClosed(false);
    // Window titles and message boxes carry the program's name.
    QApplication::setApplicationDisplayName(QStringLiteral("Quillon"));
    const quillon::InterfaceLanguage language =
        arguments.language.value_or(quillon::LanguageOfLocale(QLocale::system()));
    if (!quillon::InstallInterfaceLanguage(language, quillon::TranslationsFolder())) {
        std::fprintf(stderr, "quillon: a translation of the interface is missing from %s; it speaks Japanese, "
                             "with English where the Japanese translation is missing\n",
                     quillon::TranslationsFolder().toLocal8Bit().constData());
    }
    quillon::InstallMessageBoxes();
    quillon::InstallGuideKey();
    quillon::TForm1 Form1;
    Form1.show();
    quillon::OpenCommandLineFile(Form1, arguments.file);
    return QApplication::exec();
}
