#pragma once
// The desktop program's modal boxes: the message box of ShowMessage (an OK
// button) and the error box of the default error handler (the exception's
// message). Both pass through one seam, so tests can answer them without a
// person.

#include <QString>
#include <functional>

class QWidget;

namespace quillon {

enum class BoxKind { Message, Error };

// Answers a box instead of showing it; returns when the box counts as closed.
using BoxAnswerer = std::function<void(BoxKind kind, const QString& text)>;

// Routes ShowMessage through ShowBox. Called once by the program entry.
void InstallMessageBoxes();

// Shows a modal box with an OK button, or hands it to the installed answerer.
void ShowBox(BoxKind kind, const QString& text);

// The title of every box: the program's name as its windows show it (the
// application's display name).
QString BoxTitle();

// Installs `answerer` (an empty one restores the real boxes) and returns the
// previous one.
BoxAnswerer SetBoxAnswerer(BoxAnswerer answerer);

}  // namespace quillon
