#pragma once
// The count file named on the desktop program's command line
// (`quillon FILE.csv`), as a file manager starts the program on a file.

#include <QString>

namespace quillon {

class TForm1;

// Loads `file` into Form1's table; nothing when it is empty. A file that
// cannot be read is reported in the error box as a load through the dialog
// is, and leaves the table as it was.
void OpenCommandLineFile(TForm1& Form1, const QString& file);

}  // namespace quillon
