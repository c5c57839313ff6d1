#pragma once
// The language of the desktop program's interface. Its captions, titles and
// messages are written in Japanese; the English translation
// (translations/quillon_en.ts, compiled by lrelease when building) lies in
// share/quillon/translations beside the program's bin folder.

#include <QString>
#include <optional>

class QLocale;

namespace quillon {

enum class InterfaceLanguage { Japanese, English };

// The language a `--language` value names ("ja" or "en"); nothing otherwise.
std::optional<InterfaceLanguage> LanguageNamed(const QString& name);

// English where the user's locale is English (LANG=en_*); Japanese for
// Japanese locales, the C locale and every other.
InterfaceLanguage LanguageOfLocale(const QLocale& locale);

// share/quillon/translations beside the folder of the running program: the
// same place in the build folder (build/app/quillon) as in an installed tree.
QString TranslationsFolder();

// Installs the translators of `language` in the application: the program's
// English translation from `folder`; or Qt's Japanese dialogs with the
// Japanese translation of the texts the program writes in English (the
// front end's own, and the core's). False when the chosen translation cannot
// be loaded; the interface then speaks Japanese as far as it can.
bool InstallInterfaceLanguage(InterfaceLanguage language, const QString& folder);

}  // namespace quillon
