// Every failure of saving or loading names its cause in the platform's words.

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "countfile/count_file.h"
#include "tests/countfile/saved_table.h"
#include "tests/support/named_case.h"
#include "tests/support/temporary_folder.h"

namespace quillon {
namespace {

namespace fs = std::filesystem;

enum class FileAction { kSave, kLoad };

// One action on one path, with the words its error message must start with.
struct FailureCase : test::NamedCase {
    FileAction action;
    const char* path;  // within a folder holding the file "file.csv" and the folder "folder"
    const char* reason;
};

// Combines the folder fixture with a parameter; WithParamInterface adds the parameter without a
// second testing::Test base.
class FileFailureMessage : public TemporaryFolderTest, public testing::WithParamInterface<FailureCase> {};

TEST_P(FileFailureMessage, NamesTheCauseAndChangesNothing) {
    const fs::path file = folder_ / "file.csv";
    WriteFile(file, test::kReplacedText);
    fs::create_directory(folder_ / "folder");
    // Taken after the file and the folder are in place, so that it can be compared with the
    // entries left after the failed action.
    const auto before = FolderEntries(folder_);
    const fs::path path = folder_ / GetParam().path;

    try {
        if (GetParam().action == FileAction::kSave) {
            SaveCountFile(path, test::kSavedTable);
        } else {
            LoadCountFile(path);
        }
        // Reached only if nothing was thrown, so an action that silently succeeds fails the test.
        ADD_FAILURE() << "the action reported success";
    } catch (const InOutError& error) {
        EXPECT_EQ(std::string(error.what()), std::string(GetParam().reason) + ": " + path.string());
    }
    EXPECT_EQ(FolderEntries(folder_), before);
    // The listing of the outer folder does not look inside "folder", so a stray file there needs
    // its own check.
    EXPECT_TRUE(FolderEntries(folder_ / "folder").empty());
    EXPECT_EQ(FileContents(file), test::kReplacedText);
}

// A missing folder and a missing file both give ENOENT when opened, yet "missing/a.csv" must
// report the path and "none.csv" the file. The error code alone therefore cannot choose the words.
// Using file.csv as a folder counts as a bad path too.
INSTANTIATE_TEST_SUITE_P(
    Causes, FileFailureMessage,
    testing::Values(FailureCase{"SaveIntoAMissingFolder", FileAction::kSave, "missing/a.csv", "Path not found"},
                    FailureCase{"SaveIntoAFileAsFolder", FileAction::kSave, "file.csv/a.csv", "Path not found"},
                    FailureCase{"SaveOverAFolder", FileAction::kSave, "folder", "Not a file"},
                    FailureCase{"LoadFromAMissingFolder", FileAction::kLoad, "missing/a.csv", "Path not found"},
                    FailureCase{"LoadFromAFileAsFolder", FileAction::kLoad, "file.csv/a.csv", "Path not found"},
                    FailureCase{"LoadAMissingFile", FileAction::kLoad, "none.csv", "File not found"},
                    FailureCase{"LoadAFolder", FileAction::kLoad, "folder", "Not a file"}),
    test::CaseName{});

// Causes that this test cannot bring about on every system (root ignores
// permissions; a full disk needs a small file system of its own).
struct ReasonCase : test::NamedCase {
    int errorCode;
    const char* reason;
};

class InOutErrorReason : public testing::TestWithParam<ReasonCase> {};

TEST_P(InOutErrorReason, IsThePlatformsWordsForTheCode) {
    // The error is built directly from a code, and the path goes into the message as text, so no
    // such file has to exist.
    const InOutError error(GetParam().errorCode, "/tmp/counts.csv");
    EXPECT_EQ(std::string(error.what()), std::string(GetParam().reason) + ": /tmp/counts.csv");
    EXPECT_EQ(error.errorCode(), GetParam().errorCode);
}

// Several codes share one wording: a missing permission and a read-only file system both deny
// access, while a full disk, an exceeded quota and the file-size limit all read "Disk full".
// errorCode() still tells them apart.
INSTANTIATE_TEST_SUITE_P(
    Codes, InOutErrorReason,
    testing::Values(ReasonCase{"EACCES", EACCES, "File access denied"},
                    ReasonCase{"EPERM", EPERM, "File access denied"}, ReasonCase{"EROFS", EROFS, "File access denied"},
                    ReasonCase{"EISDIR", EISDIR, "Not a file"}, ReasonCase{"ENOSPC", ENOSPC, "Disk full"},
                    ReasonCase{"EFBIG", EFBIG, "Disk full"}, ReasonCase{"EDQUOT", EDQUOT, "Disk full"}),
    test::CaseName{});

}  // namespace
}  // namespace quillon
