#include "app/guide_window.h"

#include <QCoreApplication>
#include <QPointer>
#include <QUrl>
#include <QVBoxLayout>

#include "toolkit/version.h"

namespace quillon {
namespace {

// Room for the guide's lines and pictures on a common screen.
constexpr int kGuideWidth = 900;
constexpr int kGuideHeight = 800;

}  // namespace

GuideWindow::GuideWindow() : browser_(new QTextBrowser(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(browser_);
    // Links within the guide stay in the window; others go to the desktop's browser.
    browser_->setOpenExternalLinks(true);
    resize(kGuideWidth, kGuideHeight);
}

void GuideWindow::Show(const QString& path) {
    browser_->setSource(QUrl::fromLocalFile(path));
    // The version a paper cites is in sight while its guide is read.
    setWindowTitle(QCoreApplication::translate("GuideWindow", "%1 (version %2)")
                       .arg(browser_->documentTitle(), QString::fromLatin1(kQuillonVersion)));
    show();
    raise();
    activateWindow();
}

GuideWindow& TheGuideWindow() {
    static QPointer<GuideWindow> window;
    if (!window) {
        window = new GuideWindow;
        // Ended with the application, as the main window is.
        QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, window.data(),
                         &QObject::deleteLater);
    }
    return *window;
}

}  // namespace quillon
