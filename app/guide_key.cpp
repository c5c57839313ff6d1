/*
 * Opens the guide when the help key is pressed anywhere in the application. InstallGuideKey puts a
 * filter on the application object, the filter calls OpenGuide on a match, and OpenGuide asks
 * GuidePath for the page at each press.
 */
#include "app/guide_key.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QUrl>

#include "app/guide_location.h"
#include "toolkit/qt/message_boxes.h"

namespace quillon {
namespace {

void OpenGuide() {
    const QString path = GuidePath();
    // Checked first, so that a missing page gets its own message rather than the one for a failed
    // opening.
    if (!QFileInfo(path).isFile()) {
        ShowBox(BoxKind::Error,
                QCoreApplication::translate("Guide", "利用者の手引きが見つかりません: %1").arg(QDir::toNativeSeparators(path)));
        return;
    }
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(path))) {
        ShowBox(BoxKind::Error,
                QCoreApplication::translate("Guide", "利用者の手引きを開けません: %1").arg(QDir::toNativeSeparators(path)));
    }
}

// Watches the application's key presses for the help key, whichever window
// has the focus.
class GuideKeyFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->matches(QKeySequence::HelpContents)) {
            OpenGuide();
            // Returning true ends the event here, so the focused widget does not act on the key
            // too.
            return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace

QString GuidePath() {
    return QDir::cleanPath(
        QDir(QCoreApplication::applicationDirPath()).filePath(QString::fromUtf8(kGuideFromProgramFolder)));
}

void InstallGuideKey() {
    // The application object must already exist, as instance() is null before that. As the
    // filter's parent, it also deletes it.
    QCoreApplication* application = QCoreApplication::instance();
    application->installEventFilter(new GuideKeyFilter(application));
}

}  // namespace quillon
