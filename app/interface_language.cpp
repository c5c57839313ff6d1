/*
 * Chooses the interface language from a name or a locale and installs the matching translators in
 * the application. A failed English load falls through to the Japanese set, so the caller learns
 * of the failure from the result while the interface remains usable.
 */
#include "app/interface_language.h"

#include <QCoreApplication>
#include <QDir>
#include <QLocale>
#include <QTranslator>

#include "app/japanese_dialogs.h"

namespace quillon {
namespace {

// The translations' files, without their ".qm": the English one of the
// Japanese captions, the Japanese one of the texts written in English.
constexpr const char* kEnglishTranslation = "quillon_en";
constexpr const char* kJapaneseTranslation = "quillon_ja";

bool InstallTranslation(const char* name, const QString& folder) {
    // The application owns a translator that was installed; one that fails is deleted at once
    // rather than kept until exit.
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (translator->load(QString::fromLatin1(name), folder) && QCoreApplication::installTranslator(translator)) {
        return true;
    }
    delete translator;
    return false;
}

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
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../share/quillon/translations"));
}

bool InstallInterfaceLanguage(InterfaceLanguage language, const QString& folder) {
    if (language == InterfaceLanguage::English && InstallTranslation(kEnglishTranslation, folder)) return true;
    InstallJapaneseDialogs();
    // The load stands left of the && so that it runs for either language. With English asked for
    // and quillon_en missing, quillon_ja is still installed, yet the result is false because the
    // language is not Japanese.
    return InstallTranslation(kJapaneseTranslation, folder) && language == InterfaceLanguage::Japanese;
}

}  // namespace quillon
