/*
 * Sends messages through ShowBox, which translates the text first and then either calls the
 * installed answerer or runs a modal QMessageBox until it is closed. SetBoxAnswerer swaps the
 * answerer that ShowBox reads.
 */
#include "toolkit/qt/message_boxes.h"

#include <QApplication>
#include <QMessageBox>
#include <utility>

#include "toolkit/qt/message_translation.h"
#include "toolkit/show_message.h"

namespace quillon {
namespace {

// A function-local static is built on first use, so it is ready however early a caller asks for
// it.
BoxAnswerer& InstalledAnswerer() {
    static BoxAnswerer answerer;
    return answerer;
}

}  // namespace

void InstallMessageBoxes() {
    SetMessageHandler([](const std::string& text) { ShowBox(BoxKind::Message, QString::fromStdString(text)); });
}

void ShowBox(BoxKind kind, const QString& message) {
    const QString text = TranslatedMessage(message);
    if (const BoxAnswerer& answerer = InstalledAnswerer()) {
        answerer(kind, text);
        return;
    }
    QMessageBox box(kind == BoxKind::Error ? QMessageBox::Critical : QMessageBox::NoIcon, BoxTitle(), text,
                    QMessageBox::Ok, QApplication::activeWindow());
    box.exec();
}

QString BoxTitle() { return QApplication::applicationDisplayName(); }

BoxAnswerer SetBoxAnswerer(BoxAnswerer answerer) { return std::exchange(InstalledAnswerer(), std::move(answerer)); }

}  // namespace quillon
