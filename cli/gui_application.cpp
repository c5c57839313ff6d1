#include "cli/gui_application.h"

#include <cstdio>
#include <cstdlib>

#include <QGuiApplication>

namespace quillon::cli {
namespace {

// Standard error belongs to the program's own messages: Qt's notes about the
// environment (no runtime folder, font fallbacks) are dropped, its errors kept.
void KeepQtErrorsOnly(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtCriticalMsg || type == QtFatalMsg) {
        std::fprintf(stderr, "quillon-fit: %s\n", qUtf8Printable(qFormatLogMessage(type, context, text)));
    }
}

}  // namespace

// Fonts and the paint engines need a GUI application; without a display it
// runs on Qt's offscreen platform unless the user chose another one.
void EnsureGuiApplication() {
    if (QGuiApplication::instance()) return;
    qInstallMessageHandler(KeepQtErrorsOnly);
    setenv("QT_QPA_PLATFORM", "offscreen", /*overwrite=*/0);
    static int argc = 1;
    static char name[] = "quillon-fit";
    static char* argv[] = {name, nullptr};
    static QGuiApplication application(argc, argv);
}

}  // namespace quillon::cli
