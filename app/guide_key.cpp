/*
 * An event filter on the application catches the help key and opens the guide window on the first
 * candidate path that is a file. The candidates depend on where the running program lies.
 * ShowGuide tests the path again, so a missing page ends in an error box that lists the
 * candidates.
 */
#include "app/guide_key.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QKeyEvent>

#include "app/guide_location.h"
#include "app/guide_window.h"
#include "toolkit/qt/message_boxes.h"

namespace quillon {
namespace {

// Where the guide may be, the likelier first.
QStringList GuideCandidates() {
    const QString installed = QString::fromUtf8(kInstalledGuide);
    const QString built = QString::fromUtf8(kBuiltGuide);
    // Canonical paths resolve links and dots, so two spellings of one folder compare equal. A
    // folder that does not exist gives an empty string, which cannot match the running program's
    // own folder.
    const bool fromBuild = QFileInfo(QCoreApplication::applicationDirPath()).canonicalFilePath() ==
                           QFileInfo(QString::fromUtf8(kBuiltProgramFolder)).canonicalFilePath();
    return fromBuild ? QStringList{built, installed} : QStringList{installed, built};
}

// Watches the application's key presses for the help key, whichever window
// has the focus.
class GuideKeyFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->matches(QKeySequence::HelpContents)) {
            ShowGuide(GuidePath(), GuideCandidates());
            // True ends the key press here, so the focused widget does not also act on it.
            return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace

QString FirstExistingFile(const QStringList& candidates) {
    for (const QString& candidate : candidates) {
        if (QFileInfo(candidate).isFile()) return candidate;
    }
    return {};
}

QString GuidePath() { return FirstExistingFile(GuideCandidates()); }

void ShowGuide(const QString& path, const QStringList& lookedIn) {
    // The path is empty when GuidePath found no candidate; the second test covers a path that
    // names no file.
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        QStringList shown;
        for (const QString& place : lookedIn) shown << QDir::toNativeSeparators(place);
        ShowBox(BoxKind::Error, QCoreApplication::translate("Guide", "利用者の手引きが見つかりません: %1")
                                    .arg(shown.join(QStringLiteral(", "))));
        return;
    }
    TheGuideWindow().Show(path);
}

void InstallGuideKey() {
    QCoreApplication* application = QCoreApplication::instance();
    // The application is the filter's parent and deletes it.
    application->installEventFilter(new GuideKeyFilter(application));
}

}  // namespace quillon
