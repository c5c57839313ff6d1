// A failure's kind is turned into words only by the outputs (its exit status
// is in cli_options_test.cpp), and a message the user has already been shown
// is not written a second time.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/exit_status.h"
#include "cli/file_failure.h"
#include "cli/file_fit.h"
#include "cli/text_output.h"

namespace quillon::cli {
namespace {

// FailureKind is made here from either a FileStep or a RunErrorKind, so a single table covers the
// names of both enumerations.
struct NameCase {
    FailureKind kind;
    std::string name;
};

TEST(FailureKindTest, NamesAreTheMachineReadableOnes) {
    const NameCase cases[] = {
        {FileStep::Read, "read"},
        {FileStep::Picture, "plot"},
        {RunErrorKind::InvalidTable, "invalid_table"},
        {RunErrorKind::TooManyRows, "too_many_rows"},
        {RunErrorKind::FloatingPoint, "floating_point"},
        {RunErrorKind::Range, "range"},
        {RunErrorKind::Numerical, "numerical"},
    };
    for (const NameCase& c : cases) EXPECT_EQ(FailureKindName(c.kind), c.name) << c.name;
}

// Sets just the path and the failures and leaves the rest of the fit at its defaults. FailureText
// puts the path in front of every line it writes.
FileFit FitWith(const std::vector<FileFailure>& failures) {
    FileFit fit;
    fit.path = "counts.csv";
    fit.failures = failures;
    return fit;
}

struct ShownCase {
    const char* name;
    std::vector<FileFailure> failures;
    std::string text;
};

TEST(FailureTextTest, MessagesAlreadyShownAreNotWrittenAgain) {
    // The message holds a line feed, and each half must come out with its own "counts.csv:3: " in
    // front. The 3 is printed after the path, the 0 is not. The last value marks a message as
    // already shown.
    const FileFailure fault{RunErrorKind::FloatingPoint, "Floating point overflow\nwhy", 3, 0, false};
    const FileFailure shown{RunErrorKind::Numerical, "No root in the bracket", 0, 0, true};
    // The two mixed cases, one in each order, show that the mark silences its own failure and not
    // its neighbours.
    const ShownCase cases[] = {
        {"not shown", {fault}, "counts.csv:3: Floating point overflow\ncounts.csv:3: why\n"},
        {"shown", {shown}, ""},
        {"shown, then not shown", {shown, fault}, "counts.csv:3: Floating point overflow\ncounts.csv:3: why\n"},
        {"not shown, then shown", {fault, shown}, "counts.csv:3: Floating point overflow\ncounts.csv:3: why\n"},
    };
    for (const ShownCase& c : cases) EXPECT_EQ(FailureText(FitWith(c.failures)), c.text) << c.name;
}

TEST(FailureTextTest, MessageAlreadyShownStillCountsForTheExitStatus) {
    // FailureText gives nothing for this failure, yet ExitStatusOf must still see its kind.
    const FileFailure shown{RunErrorKind::Numerical, "No root in the bracket", 0, 0, true};
    EXPECT_EQ(ExitStatusOf(FitWith({shown})), kExitNumericalFailure);
}

}  // namespace
}  // namespace quillon::cli
