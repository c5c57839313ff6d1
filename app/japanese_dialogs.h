#pragma once
// The standard dialogs (file, print, the buttons of message boxes) speak
// Japanese like the program's captions: Qt's own Japanese translation
// ("qtbase_ja" from Qt's translations folder) is installed in the
// application.

namespace quillon {

// False when the translation is not installed on this system; the dialogs
// then stay in English.
bool InstallJapaneseDialogs();

}  // namespace quillon
