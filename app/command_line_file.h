#pragma once
// The count file named on the desktop program's command line
// (`quillon FILE.csv`), as a file manager starts the program on a file.

#include <QString>
#include <filesystem>

namespace quillon {

class TForm1;

// Loads `file` into Form1's table; nothing when it is empty. A file that
// cannot be read is reported in the error box as a load through the dialog
// is, and leaves the table as it was.
void OpenCommandLineFile(TForm1& Form1, const std::filesystem::path& file);
void OpenCommandLineFile(TForm1& Form1, const QString& file);

// The same once the event loop runs, after Form1 has been shown and painted,
// so that a slow file never leaves a window that does not paint. `rawArgument`
// is the argument as the program received it (null for none): a name is
// bytes to the file system, and one that is no valid text in the locale's
// encoding still opens.
void OpenCommandLineFileOnceShown(TForm1& Form1, const char* rawArgument);

}  // namespace quillon
