// `cmake --install` into a staging folder: the two programs and nothing else
// that runs, a menu entry the desktop accepts, its icon, manual pages man
// renders without a warning, and the documentation with the example tables
// and the user's guide.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "app/guide_location.h"
#include "tests/support/temporary_folder.h"

namespace quillon {
namespace {

namespace fs = std::filesystem;

struct CommandResult {
    int status = -1;  // the exit status, -1 when the command did not end normally
    std::string output;
};

// Runs `command` in the shell and keeps what it writes to standard output.
CommandResult RunCommand(const std::string& command) {
    CommandResult result;
    std::FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) return result;
    std::array<char, 4096> buffer;
    for (std::size_t n; (n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0;) {
        result.output.append(buffer.data(), n);
    }
    const int status = ::pclose(pipe);
    if (WIFEXITED(status)) result.status = WEXITSTATUS(status);
    return result;
}

std::string Quoted(const fs::path& path) { return "'" + path.string() + "'"; }

// The value of `key` in the desktop entry's text, empty when it has none.
std::string EntryValue(const std::string& entry, const std::string& key) {
    std::istringstream lines(entry);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind(key + "=", 0) == 0) return line.substr(key.size() + 1);
    }
    return {};
}

class InstallTest : public ::testing::Test {
protected:
    // One staged install for all the tests of the program.
    static void SetUpTestSuite() {
        stage_ = std::make_unique<TemporaryFolder>("quillon-install");
        installOutput_ = RunCommand("DESTDIR=" + Quoted(stage_->path()) + " " + Quoted(QUILLON_CMAKE) + " --install " +
                                    Quoted(QUILLON_BUILD_DIR) + " 2>&1");
    }
    static void TearDownTestSuite() { stage_.reset(); }

    void SetUp() override { ASSERT_EQ(installOutput_.status, 0) << installOutput_.output; }

    // An installed path, as it lies in the staging folder.
    static fs::path Staged(const fs::path& installed) { return stage_->path() / installed.relative_path(); }

    struct RenderedPage {
        CommandResult man;     // the page as a reader sees it
        std::string warnings;  // what groff complains about
    };

    static RenderedPage RenderManualPage(const std::string& page) {
        const fs::path file = Staged(fs::path(QUILLON_MANDIR) / "man1" / (page + ".1.gz"));
        TemporaryFolder scratch("quillon-man");
        const fs::path complaints = scratch / "warnings";
        RenderedPage rendered;
        rendered.man =
            RunCommand("LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l " + Quoted(file) + " 2>" + Quoted(complaints));
        rendered.warnings = FileContents(complaints);
        return rendered;
    }

    static inline std::unique_ptr<TemporaryFolder> stage_;
    static inline CommandResult installOutput_;
};

#ifdef QUILLON_PYTHON
// The Python package installs where the system's Python finds it, and its
// version is the programs'.
TEST_F(InstallTest, ThePythonPackageImportsFromItsPlaceAndGivesTheProgramsVersion) {
    const fs::path package = Staged(QUILLON_PYTHON_PACKAGE_DIR);
    ASSERT_TRUE(fs::is_regular_file(package / "__init__.py"));
    const CommandResult version =
        RunCommand("PYTHONPATH=" + Quoted(package.parent_path()) + " " + Quoted(QUILLON_PYTHON) +
                   " -c 'import quillon; print(quillon.__version__); print(quillon.__file__)'");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.output, std::string(QUILLON_VERSION) + "\n" + (package / "__init__.py").string() + "\n");
}
#endif

#ifdef QUILLON_R
// The R package installs into R's site library, where library(quillon)
// finds it, and its version is the programs'.
TEST_F(InstallTest, TheRPackageLoadsFromItsPlaceAndGivesTheProgramsVersion) {
    const fs::path library = Staged(QUILLON_R_LIBRARY_DIR);
    ASSERT_TRUE(fs::is_regular_file(library / "quillon" / "DESCRIPTION"));
    const CommandResult version =
        RunCommand("QUILLON_STAGED_LIBRARY=" + Quoted(library) + " " + Quoted(QUILLON_R) +
                   " -s -e 'library(quillon, lib.loc = Sys.getenv(\"QUILLON_STAGED_LIBRARY\"));"
                   " cat(format(packageVersion(\"quillon\")), find.package(\"quillon\"), sep = \"\\n\")'");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.output, std::string(QUILLON_VERSION) + "\n" + (library / "quillon").string() + "\n");
}
#endif

// No test or benchmark program may go with the installed ones.
TEST_F(InstallTest, OnlyTheTwoProgramsAreInstalledAndBothInBin) {
    std::set<fs::path> programs;
    for (const auto& entry : fs::recursive_directory_iterator(stage_->path())) {
        const fs::perms perms = entry.status().permissions();
        if (entry.is_regular_file() && (perms & fs::perms::owner_exec) != fs::perms::none) {
            programs.insert(entry.path());
        }
    }
    const fs::path bin = Staged(QUILLON_BINDIR);
    EXPECT_EQ(programs, (std::set<fs::path>{bin / "quillon", bin / "quillon-fit"}));
}

TEST_F(InstallTest, TheInstalledCommandLineProgramFitsTheInstalledExample) {
    const fs::path program = Staged(fs::path(QUILLON_BINDIR) / "quillon-fit");
    const CommandResult help = RunCommand(Quoted(program) + " --help");
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.output.rfind("Usage: quillon-fit", 0), 0u) << help.output;

    const fs::path example = Staged(fs::path(QUILLON_DOCDIR) / "examples" / "eighteen-conditions.csv");
    const CommandResult fit = RunCommand(Quoted(program) + " --minimiser --seed 1 " + Quoted(example));
    EXPECT_EQ(fit.status, 0);
    EXPECT_NE(fit.output.find("mu_s"), std::string::npos) << fit.output;
    EXPECT_TRUE(fs::is_regular_file(Staged(fs::path(QUILLON_DOCDIR) / "README.md")));
}

// The desktop opens count files with the entry's program and shows its icon:
// both must be installed under the names the entry gives.
TEST_F(InstallTest, TheMenuEntryIsValidAndNamesTheInstalledProgramAndIcon) {
    const fs::path entryFile = Staged(fs::path(QUILLON_DATADIR) / "applications" / "quillon.desktop");
    const CommandResult validation = RunCommand("desktop-file-validate " + Quoted(entryFile) + " 2>&1");
    EXPECT_EQ(validation.status, 0) << validation.output;

    const std::string entry = FileContents(entryFile);
    ASSERT_FALSE(entry.empty());
    EXPECT_EQ(EntryValue(entry, "Exec"), "quillon %f");
    EXPECT_TRUE(fs::is_regular_file(Staged(fs::path(QUILLON_BINDIR) / "quillon")));
    EXPECT_EQ(EntryValue(entry, "MimeType"), "text/csv;");

    const fs::path icon =
        Staged(fs::path(QUILLON_DATADIR) / "icons/hicolor/scalable/apps" / (EntryValue(entry, "Icon") + ".svg"));
    EXPECT_NE(FileContents(icon).find("<svg"), std::string::npos) << icon;
}

// F1 opens the guide where the desktop program finds it from its own folder,
// installed and in the build folder; the page stands alone (its pictures
// inside it), so it opens wherever it lies.
TEST_F(InstallTest, TheUsersGuideIsOneHtmlPageWhereTheDesktopProgramLooksForIt) {
    const fs::path installed = (Staged(QUILLON_BINDIR) / kGuideFromProgramFolder).lexically_normal();
    EXPECT_EQ(installed, Staged(fs::path(QUILLON_DOCDIR) / "guide.html"));
    const std::string page = FileContents(installed);
    EXPECT_EQ(page.rfind("<!DOCTYPE html>", 0), 0u) << page.substr(0, 200);
    EXPECT_NE(page.find("<title>Quillon user"), std::string::npos);
    for (const std::string section : {"Every reported number", "The account of each fit", "Long-format data"}) {
        EXPECT_NE(page.find(section), std::string::npos) << section;
    }
    const std::regex linkedFile(R"((src|href)="(?!data:|#|https?:)[^"]*")");
    std::smatch link;
    EXPECT_FALSE(std::regex_search(page, link, linkedFile)) << link.str();

    const fs::path built = fs::path(QUILLON_BUILD_DIR) / "app" / kGuideFromProgramFolder;
    EXPECT_EQ(FileContents(built), page) << built;
}

TEST_F(InstallTest, ManualPagesRenderWithoutWarningsAndWithTheirPlaceholdersFilledIn) {
    for (const std::string page : {"quillon", "quillon-fit"}) {
        SCOPED_TRACE(page);
        const RenderedPage rendered = RenderManualPage(page);
        const std::string& text = rendered.man.output;
        EXPECT_EQ(rendered.man.status, 0);
        EXPECT_EQ(rendered.warnings, "");
        EXPECT_TRUE(std::regex_search(text, std::regex("NAME\\s+" + page + "\\s+-\\s"))) << text;
        EXPECT_NE(text.find("SEE ALSO"), std::string::npos);
        EXPECT_EQ(text.find('@'), std::string::npos) << text;
    }
}

// The text of the rendered page's section `heading`, up to the next one.
std::string Section(const std::string& page, const std::string& heading, const std::string& next) {
    const std::size_t from = page.find("\n" + heading + "\n");
    const std::size_t to = page.find("\n" + next + "\n");
    return from < to && to != std::string::npos ? page.substr(from, to - from) : std::string();
}

// The manual page and --help are written apart; every option of --help must
// be in the page's SYNOPSIS and have its own item in its OPTIONS.
TEST_F(InstallTest, TheManualPageOfQuillonFitDescribesEveryOptionOfItsHelp) {
    const CommandResult help = RunCommand(Quoted(Staged(fs::path(QUILLON_BINDIR) / "quillon-fit")) + " --help");
    const std::string page = RenderManualPage("quillon-fit").man.output;
    const std::string synopsis = Section(page, "SYNOPSIS", "DESCRIPTION");
    const std::string optionItems = Section(page, "OPTIONS", "FILE FORMAT");
    ASSERT_FALSE(synopsis.empty()) << page;
    ASSERT_FALSE(optionItems.empty()) << page;

    std::set<std::string> options;
    const std::regex option("--[a-z][a-z-]*");
    for (auto it = std::sregex_iterator(help.output.begin(), help.output.end(), option); it != std::sregex_iterator();
         ++it) {
        options.insert(it->str());
    }
    EXPECT_GE(options.size(), 12u) << help.output;
    for (const std::string& name : options) {
        // An item starts a line with its option, followed by a value, a comma or the text.
        EXPECT_TRUE(std::regex_search(optionItems, std::regex("\n +" + name + "[ ,\n]")))
            << name << " has no item in the manual page's OPTIONS";
        EXPECT_TRUE(std::regex_search(synopsis, std::regex(name + "(?![a-z-])")))
            << name << " is missing from the manual page's SYNOPSIS";
    }
}

// The desktop program looks for its English translation beside its bin
// folder, in share/quillon/translations.
TEST_F(InstallTest, TheEnglishTranslationLiesWhereTheInstalledProgramLooksForIt) {
    const fs::path translations = Staged(fs::path(QUILLON_BINDIR) / ".." / "share" / "quillon" / "translations");
    EXPECT_GT(fs::file_size(translations / "quillon_en.qm"), 0u);
    EXPECT_GT(fs::file_size(translations / "quillon_ja.qm"), 0u) << "the Japanese one of the English texts";
}

// The package's licence, its copyright file in Debian's format, and the
// changelog, beside the README.
TEST_F(InstallTest, TheLicenceCopyrightAndChangelogGoWithTheDocumentation) {
    const fs::path doc = Staged(QUILLON_DOCDIR);
    const std::string licence = FileContents(doc / "LICENSE");
    EXPECT_NE(licence.find("MIT License"), std::string::npos) << licence;

    const std::string copyright = FileContents(doc / "copyright");
    EXPECT_EQ(copyright.rfind("Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n", 0), 0u);
    EXPECT_NE(copyright.find("\nLicense: Expat\n MIT License\n .\n"), std::string::npos) << copyright;

    const CommandResult changelog = RunCommand("gzip -dc " + Quoted(doc / "changelog.gz"));
    EXPECT_EQ(changelog.status, 0);
    EXPECT_EQ(changelog.output, FileContents(fs::path(QUILLON_SOURCE_DIR) / "CHANGELOG.md"));
}

}  // namespace
}  // namespace quillon
