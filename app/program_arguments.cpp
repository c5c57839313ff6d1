/*
 * Turns the command line into a ProgramArguments in one pass from left to right. The first error
 * ends the pass, so arguments after it are not read. Nothing is printed or opened here; the result
 * only records what was asked.
 */
#include "app/program_arguments.h"

namespace quillon {
namespace {

const QString kLanguageOption = QStringLiteral("--language");

// A later --language replaces an earlier one; an unknown name leaves the language empty and sets
// the error, which ends the caller's loop.
void ChooseLanguage(ProgramArguments& read, const QString& name) {
    read.language = LanguageNamed(name);
    if (!read.language) read.error = QStringLiteral("--language takes ja or en, not \"%1\"").arg(name);
}

}  // namespace

QString ProgramUsage() {
    return QStringLiteral(
        "Usage: quillon [--language ja|en] [FILE.csv]\n"
        "       quillon --help | --version\n"
        "\n"
        "The desktop program of Quillon: a table of four counts per condition\n"
        "(YES/Noise, NO/Noise, YES/Signal, NO/Signal), fitted by maximum likelihood\n"
        "with the equal- and unequal-variance binormal model, the ROC drawn and\n"
        "printed. FILE.csv is a count file to open.\n"
        "\n"
        "  --language L  the interface's language, ja or en (default: the locale's)\n"
        "  --help        print this and end\n"
        "  --version     print the version and end\n");
}

ProgramArguments ReadProgramArguments(const QStringList& arguments) {
    ProgramArguments read;
    bool options = true;
    for (qsizetype i = 1; i < arguments.size() && read.error.isEmpty(); ++i) {
        const QString& argument = arguments.at(i);
        if (options && argument == QLatin1String("--")) {
            options = false;
        } else if (options && argument == QLatin1String("--help")) {
            read.help = true;
        } else if (options && argument == QLatin1String("--version")) {
            read.version = true;
        } else if (options && argument == kLanguageOption) {
            // For `quillon --language`, i is 1 and the size 2, so no value follows.
            if (i + 1 == arguments.size()) {
                read.error = QStringLiteral("--language takes ja or en");
            } else {
                // Stepping i past the value keeps it from being taken as the file.
                ChooseLanguage(read, arguments.at(++i));
            }
        } else if (options && argument.startsWith(kLanguageOption + QLatin1Char('='))) {
            // For --language=en the option has 10 characters, so mid(11) gives en.
            ChooseLanguage(read, argument.mid(kLanguageOption.size() + 1));
        } else if (read.file.isEmpty()) {
            // An unknown option lands here too and counts as the file.
            read.file = argument;
        }
    }
    return read;
}

}  // namespace quillon
