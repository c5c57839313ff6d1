#include "app/command_line_file.h"

#include <QFile>
#include <filesystem>

#include "app/guarded_handler.h"
#include "app/main_form.h"

namespace quillon {

void OpenCommandLineFile(TForm1& Form1, const QString& file) {
    if (file.isEmpty()) return;
    // The name as the file system spells it, whatever the characters.
    const std::filesystem::path path = QFile::encodeName(file).toStdString();
    Guarded([&] { Form1.LoadFile(path); });
}

}  // namespace quillon
