#pragma once
// The desktop program's command line:
// `quillon [--language ja|en] [FILE.csv]`, `quillon --help`, `quillon --version`.

#include <QString>
#include <QStringList>
#include <optional>

#include "app/interface_language.h"

namespace quillon {

struct ProgramArguments {
    std::optional<InterfaceLanguage> language;  // chosen by --language; else the locale's
    QString file;                               // the count file to open; empty for none
    QString error;                              // what is wrong with the command line; empty when nothing
    bool help = false;                          // --help: print the usage and end
    bool version = false;                       // --version: print the version and end
};

// What `quillon --help` prints.
QString ProgramUsage();

// Reads `arguments` (the program's name first). `--language L` and
// `--language=L` choose the language; `--` ends the options; the first other
// argument is the file, and further ones are ignored, as a file manager may
// pass several. `--help` and `--version` are read wherever they stand
// before `--`.
ProgramArguments ReadProgramArguments(const QStringList& arguments);

}  // namespace quillon
