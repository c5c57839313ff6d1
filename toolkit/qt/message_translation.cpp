/*
 * Splits a text into lines, looks each one up in a fixed table of source messages and joins the
 * results again. A line found in the table is replaced through Qt's translation context
 * "Messages".
 */
#include "toolkit/qt/message_translation.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QStringList>
#include <iterator>

namespace quillon {
namespace {

// The core's Japanese messages (model/root_finder.h, countfile's short-line
// error), with "%1" where a message carries a number.
constexpr const char* kCoreMessages[] = {
    QT_TRANSLATE_NOOP("Messages", "上限と下限の組み合わせが不適切です。"),
    QT_TRANSLATE_NOOP("Messages", "リストのインデックスが範囲を超えています (%1)"),
};

QString TranslatedLine(const QString& line) {
    // Splits off a trailing number: "abc (-1)" gives "abc" and "-1". The first part with " (%1)"
    // added is compared with the table, and the number goes into the translation.
    static const QRegularExpression numbered(QStringLiteral("^(.*) \\((-?[0-9]+)\\)$"));
    const QRegularExpressionMatch match = numbered.match(line);
    for (const char* message : kCoreMessages) {
        const QString source = QString::fromUtf8(message);
        if (line == source) return QCoreApplication::translate("Messages", message);
        if (match.hasMatch() && match.captured(1) + QStringLiteral(" (%1)") == source) {
            return QCoreApplication::translate("Messages", message).arg(match.captured(2));
        }
    }
    return line;
}

}  // namespace

QString TranslatedMessage(const QString& text) {
    // Empty lines are kept by split, so join restores the same line breaks.
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString& line : lines) line = TranslatedLine(line);
    return lines.join(QLatin1Char('\n'));
}

}  // namespace quillon
