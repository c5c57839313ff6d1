// quillon-fit when its output cannot go where it should: no result is lost
// while the exit status says success, an old picture stays byte for byte
// when the new one cannot be written, and what is written stays valid.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "quillon_fit_runner.h"
#include "tests/support/temporary_folder.h"

extern char** environ;

namespace {

using namespace quillon::testing;
using quillon::FileContents;
using quillon::FolderEntries;
using quillon::RemountReadOnly;
using quillon::TemporaryFolder;
using quillon::WriteFile;
namespace fs = std::filesystem;

const std::string kOldPicture = "the old picture";

// Another user than the test's: "nobody" on Linux.
constexpr uid_t kOtherUser = 65534;

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

class PictureFaultTest : public ::testing::Test {
protected:
    TemporaryFolder folder_{"quillon-fit-picture"};
};

// Each picture option, each format: a picture that cannot be written is
// reported with its reason and exit status 1, and the reports still come.
struct PictureCase {
    const char* option;
    const char* ending;
};

const PictureCase kPictureCases[] = {{"--plot", ".png"},      {"--plot", ".pdf"},      {"--plot", ".svg"},
                                     {"--plot-prob", ".png"}, {"--plot-prob", ".pdf"}, {"--plot-prob", ".svg"}};

TEST_F(PictureFaultTest, FullDeviceBehindALinkIsDiskFull) {
    for (const PictureCase& c : kPictureCases) {
        const fs::path link = folder_.path() / (std::string("x") + c.ending);
        fs::remove(link);
        fs::create_symlink("/dev/full", link);
        const Outcome run = QuillonFit({"--minimiser", "--seed", "1", c.option, link.string(), "two_rows.csv"});
        EXPECT_EQ(run.status, 1) << c.option << c.ending;
        EXPECT_TRUE(Contains(run.err, "two_rows.csv: Disk full: /dev/full\n")) << c.option << c.ending << run.err;
        EXPECT_EQ(Lines(run.out).size(), 8u) << c.option << c.ending;
        EXPECT_TRUE(fs::is_symlink(link));
    }
}

TEST_F(PictureFaultTest, FileSizeLimitKeepsTheOldPicture) {
    for (const PictureCase& c : kPictureCases) {
        const fs::path picture = folder_.path() / (std::string("limited") + c.ending);
        WriteFile(picture, kOldPicture);
        // 1 KiB: far below any picture of 1200 × 800 pixels.
        const Outcome run =
            Shell("ulimit -f 1; " + FitCommand({"--minimiser", "--seed", "1", c.option, picture.string(), "two_rows.csv"}));
        EXPECT_EQ(run.status, 1) << c.option << c.ending;
        EXPECT_TRUE(Contains(run.err, "two_rows.csv: Disk full: " + picture.string() + "\n"))
            << c.option << c.ending << run.err;
        EXPECT_EQ(FileContents(picture), kOldPicture) << c.option << c.ending;
        EXPECT_EQ(FolderEntries(folder_.path()), std::vector<fs::path>{picture}) << "a temporary file was left";
        fs::remove(picture);
    }
}

TEST_F(PictureFaultTest, DanglingLinkIntoAMissingFolderIsPathNotFound) {
    const fs::path link = folder_.path() / "roc.png";
    fs::create_symlink(folder_.path() / "missing" / "roc.png", link);
    const Outcome run = QuillonFit({"--minimiser", "--seed", "1", "--plot", link.string(), "two_rows.csv"});
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(Contains(run.err, "two_rows.csv: Path not found: " + (folder_.path() / "missing/roc.png").string()))
        << run.err;
    EXPECT_TRUE(fs::is_symlink(link));
}

// Root ignores permission bits, so the folder is made read-only by mounting it so.
TEST_F(PictureFaultTest, ReadOnlyFolderKeepsTheOldPicture) {
    const std::optional<fs::path> frozen = folder_.MountTmpfs("frozen", "size=64k");
    if (!frozen) GTEST_SKIP() << "this process may not mount a tmpfs";
    const fs::path picture = *frozen / "roc.pdf";
    WriteFile(picture, kOldPicture);
    ASSERT_TRUE(RemountReadOnly(*frozen));

    const Outcome run = QuillonFit({"--minimiser", "--seed", "1", "--plot", picture.string(), "two_rows.csv"});
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(Contains(run.err, "two_rows.csv: File access denied: " + picture.string() + "\n")) << run.err;
    EXPECT_EQ(FileContents(picture), kOldPicture);
}

// Another user's link in a world-writable sticky folder (as /tmp) leads to a
// file of ours: writing through it would replace that file.
TEST_F(PictureFaultTest, PlantedLinkInASharedFolderIsRefused) {
    const fs::path shared = folder_.path() / "shared";
    const fs::path victim = folder_.path() / "victim.png";
    const fs::path link = shared / "evil.png";
    fs::create_directory(shared);
    WriteFile(victim, kOldPicture);
    fs::create_symlink(victim, link);
    if (::lchown(link.c_str(), kOtherUser, static_cast<gid_t>(-1)) != 0) {
        GTEST_SKIP() << "only root can give a link to another user";
    }
    ASSERT_EQ(::chmod(shared.c_str(), 01777), 0);

    const Outcome run = QuillonFit({"--minimiser", "--seed", "1", "--plot-prob", link.string(), "two_rows.csv"});
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(Contains(run.err,
                         "two_rows.csv: Not following another user's link in a shared folder: " + link.string() + "\n"))
        << run.err;
    EXPECT_EQ(FileContents(victim), kOldPicture);
}

// Standard output that cannot take the results: one line on standard error,
// exit status 1, whatever the format.
TEST(StandardOutputFaultTest, FullDeviceIsReported) {
    for (const std::vector<std::string>& format : {std::vector<std::string>{"--json"}, {"--csv"}, {}, {"--stats"}}) {
        std::vector<std::string> arguments = format;
        arguments.insert(arguments.end(), {"--minimiser", "--seed", "1", "two_rows.csv"});
        const Outcome run = Shell(FitCommand(arguments) + " >/dev/full");
        EXPECT_EQ(run.status, 1) << FitCommand(arguments);
        EXPECT_EQ(run.err, "quillon-fit: Disk full: standard output\n") << FitCommand(arguments);
    }
}

TEST(StandardOutputFaultTest, FileSizeLimitIsReported) {
    TemporaryFolder folder{"quillon-fit-output"};
    const Outcome run = Shell("ulimit -f 1; " + FitCommand({"--json", "--minimiser", "--seed", "1", "two_rows.csv"}) + " >" +
                              Quoted((folder.path() / "out").string()));
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "quillon-fit: Disk full: standard output\n");
}

// quillon-fit with its standard output on a pipe whose reader is gone before
// it starts; returns the wait status and leaves standard error in `err`.
int RunIntoClosedPipe(bool parentIgnoresSigpipe, const fs::path& err) {
    int ends[2];
    if (::pipe(ends) != 0) return -1;
    ::close(ends[0]);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // An ignored signal stays ignored across exec: the child inherits it.
    struct sigaction ignore {
    }, previous{};
    ignore.sa_handler = parentIgnoresSigpipe ? SIG_IGN : SIG_DFL;
    ::sigaction(SIGPIPE, &ignore, &previous);
    const std::string data = kDataDir + "/two_rows.csv";
    std::vector<std::string> arguments = {QUILLON_FIT_PATH, "--json", "--minimiser", "--seed", "1", data, data, data};
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t child = 0;
    const int spawned = ::posix_spawn(&child, QUILLON_FIT_PATH, &actions, nullptr, argv.data(), environ);
    ::sigaction(SIGPIPE, &previous, nullptr);
    posix_spawn_file_actions_destroy(&actions);
    ::close(ends[1]);
    int status = -1;
    if (spawned != 0 || ::waitpid(child, &status, 0) != child) return -1;
    return status;
}

TEST(StandardOutputFaultTest, ClosedPipeEndsTheProgramQuietlyWithSigpipe) {
    TemporaryFolder folder{"quillon-fit-pipe"};
    for (const bool ignored : {false, true}) {
        const int status = RunIntoClosedPipe(ignored, folder.path() / "err");
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGPIPE)
            << "status " << status << ", ignored " << ignored;
        EXPECT_EQ(FileContents(folder.path() / "err"), "") << "ignored " << ignored;
    }
}

// The decomposition's fatal stop: its message goes to standard error led by
// the file's name, and the results on standard output stay one record per
// line, whatever the format and however many files run at once.
TEST(FatalStopTest, GoesToStandardErrorAndLeavesTheOutputValid) {
    const std::string fatal = "identical_rows.csv: calculation accuracy error occurred.\n";
    for (const char* format : {"--json", "--csv"}) {
        const Outcome run =
            QuillonFit({format, "--jobs", "2", "--minimiser", "--seed", "1", "identical_rows.csv", "two_rows.csv", "one_row.csv"});
        EXPECT_TRUE(Contains(run.err, fatal)) << format << run.err;
        for (const std::string& line : Lines(run.out)) {
            EXPECT_FALSE(line.empty() || line == "\r") << format << ": an empty line";
            EXPECT_FALSE(Contains(line, "calculation accuracy")) << format << ": " << line;
        }
        const std::size_t records = std::string(format) == "--json" ? 3u : 1u + 1u + 2u + 2u;
        EXPECT_EQ(Lines(run.out).size(), records) << format << run.out;
    }
}

// Text that is no UTF-8, in a cell and in a file name, and control bytes in
// the name: JSON replaces what is not UTF-8, standard error shows the control
// bytes instead of sending them to the terminal.
TEST(OutputTextTest, JsonIsUtf8AndStandardErrorShowsControlBytes) {
    const Outcome cell = QuillonFit({"--json", "invalid_utf8.csv"});
    EXPECT_EQ(cell.status, 1);
    EXPECT_FALSE(Contains(cell.out, "\xC3\x28"));
    EXPECT_TRUE(Contains(cell.out, "\\\"\xEF\xBF\xBD(\\\" is not a whole number.")) << cell.out;

    TemporaryFolder folder{"quillon-fit-names"};
    const fs::path name = folder.path() / "\x1b[2J\xff.csv";
    fs::copy_file(kDataDir + "/bad_cell.csv", name);
    const Outcome run = QuillonFit({"--json", name.string()});
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(Contains(run.out, "\"file\":\"" + (folder.path() / "\\u001b[2J\xEF\xBF\xBD.csv").string() + "\""))
        << run.out;
    EXPECT_FALSE(Contains(run.err, "\x1b"));
    EXPECT_TRUE(Contains(run.err, (folder.path() / "\\x1b[2J\xff.csv:2: Row 2").string())) << run.err;
}

struct InputCase {
    const char* file;
    std::string message;
};

// Input that is no count file: refused with a message that says why.
TEST(InputMessageTest, SaysWhatIsWrong) {
    const InputCase cases[] = {
        {".", ".: Not a file: .\n"},
        {"/dev/zero", "/dev/zero:1: This is not a text file: line 1 holds a NUL byte\n"},
    };
    for (const InputCase& c : cases) {
        const Outcome run = QuillonFit({c.file});
        EXPECT_EQ(run.status, 1) << c.file;
        EXPECT_EQ(run.err, c.message) << c.file;
    }
}

}  // namespace
