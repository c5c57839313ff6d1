/*
 * Both immediate overloads end in the path one, which runs the window's load under Guarded, so a
 * failed load does not throw into the caller. The deferred entry postpones that same call to the
 * event loop.
 */
#include "app/command_line_file.h"

#include <QFile>
#include <QTimer>

#include "app/guarded_handler.h"
#include "app/main_form.h"

namespace quillon {

void OpenCommandLineFile(TForm1& Form1, const std::filesystem::path& file) {
    if (file.empty()) return;
    Guarded([&] { Form1.LoadFile(file); });
}

void OpenCommandLineFile(TForm1& Form1, const QString& file) {
    // The name as the file system spells it, whatever the characters.
    OpenCommandLineFile(Form1, std::filesystem::path(QFile::encodeName(file).toStdString()));
}

void OpenCommandLineFileOnceShown(TForm1& Form1, const char* rawArgument) {
    if (!rawArgument) return;
    const std::filesystem::path file(rawArgument);
    // The path is copied into the closure because the timer fires after this function has
    // returned.
    QTimer::singleShot(0, &Form1, [&Form1, file] {
        Form1.repaint();
        OpenCommandLineFile(Form1, file);
    });
}

}  // namespace quillon
