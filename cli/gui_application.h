#pragma once
// Qt's GUI module paints the pictures of --plot, --plot-prob and --figure offscreen; it
// needs one GUI application for the whole process, made and ended on the
// main thread (Qt's rule: one made on a worker and ended at exit crashes).

#include <memory>

class QGuiApplication;

namespace quillon::cli {

class GuiApplication {
public:
    // Makes the offscreen GUI application; call it on the main thread,
    // before any picture is painted, and keep it until the last one is
    // written. Qt's notes about the environment are kept off standard
    // error, its errors are written there.
    GuiApplication();
    ~GuiApplication();
    GuiApplication(const GuiApplication&) = delete;
    GuiApplication& operator=(const GuiApplication&) = delete;

private:
    std::unique_ptr<QGuiApplication> application_;
};

}  // namespace quillon::cli
