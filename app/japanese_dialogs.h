#pragma once
// The standard dialogs (file, print, the buttons of message boxes) speak
// Japanese like the program's captions: Qt's own Japanese translation
// ("qtbase_ja" from Qt's translations folder) is installed in the
// application.

class QTranslator;

namespace quillon {

// The installed translator, owned by the application; null when the
// translation is missing on this system, and the dialogs stay in English.
QTranslator* InstallJapaneseDialogs();

}  // namespace quillon
