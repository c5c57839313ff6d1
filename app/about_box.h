#pragma once
// The About box: the program's name, its version and how to cite it.

#include <QString>
#include <QWidget>

namespace quillon {

// The box's text, in the interface's language.
QString AboutText();

// Shows it over `parent` (Shift+F1 in the main window).
void ShowAboutBox(QWidget* parent);

}  // namespace quillon
