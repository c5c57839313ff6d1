/*
 * Turns a language choice into translators installed in the running application. The captions in
 * the source are Japanese, so Japanese needs just Qt's dialog texts, while English loads the
 * program's own file and drops back to the Japanese path if that fails. The application object
 * must exist first.
 */
#include "app/interface_language.h"

#include <QCoreApplication>
#include <QDir>
#include <QLocale>
#include <QTranslator>

#include "app/japanese_dialogs.h"

namespace quillon {
namespace {

// The English translation's file, without its ".qm".
constexpr const char* kEnglishTranslation = "quillon_en";

}  // namespace

std::optional<InterfaceLanguage> LanguageNamed(const QString& name) {
    if (name == QLatin1String("ja")) return InterfaceLanguage::Japanese;
    if (name == QLatin1String("en")) return InterfaceLanguage::English;
    return std::nullopt;
}

InterfaceLanguage LanguageOfLocale(const QLocale& locale) {
    return locale.language() == QLocale::English ? InterfaceLanguage::English : InterfaceLanguage::Japanese;
}

QString TranslationsFolder() {
    // The ".." stays in the path: a program in /opt/q/bin gives
    // /opt/q/bin/../share/quillon/translations.
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../share/quillon/translations"));
}

bool InstallInterfaceLanguage(InterfaceLanguage language, const QString& folder) {
    if (language == InterfaceLanguage::Japanese) {
        InstallJapaneseDialogs();
        return true;
    }
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(QString::fromLatin1(kEnglishTranslation), folder) ||
        !QCoreApplication::installTranslator(translator)) {
        // Deleted here, or it would stay with its parent until the program ends.
        delete translator;
        InstallJapaneseDialogs();
        return false;
    }
    return true;
}

}  // namespace quillon
