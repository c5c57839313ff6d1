#include "app/program_arguments.h"

namespace quillon {
namespace {

const QString kLanguageOption = QStringLiteral("--language");

void ChooseLanguage(ProgramArguments& read, const QString& name) {
    read.language = LanguageNamed(name);
    if (!read.language) read.error = QStringLiteral("--language takes ja or en, not \"%1\"").arg(name);
}

}  // namespace

ProgramArguments ReadProgramArguments(const QStringList& arguments) {
    ProgramArguments read;
    bool options = true;
    for (qsizetype i = 1; i < arguments.size() && read.error.isEmpty(); ++i) {
        const QString& argument = arguments.at(i);
        if (options && argument == QLatin1String("--")) {
            options = false;
        } else if (options && argument == kLanguageOption) {
            if (i + 1 == arguments.size()) {
                read.error = QStringLiteral("--language takes ja or en");
            } else {
                ChooseLanguage(read, arguments.at(++i));
            }
        } else if (options && argument.startsWith(kLanguageOption + QLatin1Char('='))) {
            ChooseLanguage(read, argument.mid(kLanguageOption.size() + 1));
        } else if (read.file.isEmpty()) {
            read.file = argument;
            read.fileIndex = i;
        }
    }
    return read;
}

}  // namespace quillon
