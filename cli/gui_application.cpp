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

// QGuiApplication keeps a reference to its argument count for its lifetime.
int gArgumentCount = 1;
char gProgramName[] = "quillon-fit";
char* gArguments[] = {gProgramName, nullptr};

}  // namespace

// Fonts and the paint engines need a GUI application; without a display it
// runs on Qt's offscreen platform unless the user chose another one.
GuiApplication::GuiApplication() {
    qInstallMessageHandler(KeepQtErrorsOnly);
    setenv("QT_QPA_PLATFORM", "offscreen", /*overwrite=*/0);
    application_ = std::make_unique<QGuiApplication>(gArgumentCount, gArguments);
}

GuiApplication::~GuiApplication() = default;

}  // namespace quillon::cli
