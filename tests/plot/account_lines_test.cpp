// The short lines of the fits' accounts: each sentence cut where its
// explanation begins, and lines broken at spaces to fit a width.

#include <gtest/gtest.h>

#include "analysis/plot/account_lines.h"
#include "toolkit/canvas/recording_canvas.h"

namespace quillon {
namespace {

struct ShortCase {
    const char* sentence;
    const char* shortLine;
};

class ShortSentenceTest : public ::testing::TestWithParam<ShortCase> {};

// Runs once for each sentence listed below; the expected line is the text before the first
// explanation, followed by a space and an ellipsis.
TEST_P(ShortSentenceTest, CutsAtTheFirstExplanation) {
    EXPECT_EQ(ShortSentence(GetParam().sentence), GetParam().shortLine);
}

INSTANTIATE_TEST_SUITE_P(
    Sentences, ShortSentenceTest,
    ::testing::Values(
        ShortCase{"The model is not identifiable from this table (more parameters than the rates determine): "
                  "the likelihood is flat along a ridge of maxima; the estimates are one point of it.",
                  "The model is not identifiable from this table \u2026"},
        ShortCase{"The minimiser did not reach the maximum (its point is not a maximum); it was reached by "
                  "trust-region Newton steps from the rows' deviates.",
                  "The minimiser did not reach the maximum \u2026"},
        ShortCase{"The likelihood has no maximum: mu_s runs off (the rates are separated); the estimates are "
                  "where the search stopped.",
                  "The likelihood has no maximum \u2026"},
        ShortCase{"sigma_s falls to its floor 0.001: the maximum lies on the edge of its range.",
                  "sigma_s falls to its floor 0.001 \u2026"},
        ShortCase{"A sentence without an explanation.", "A sentence without an explanation."}));

// The recording canvas's characters are half the font height wide: 6 pixels
// at its default 12.
TEST(BreakIntoLines, BreaksAtSpacesWithinTheWidthAndKeepsALongWordWhole) {
    RecordingCanvas canvas;
    // Widths are written as characters times 6 pixels. "one two" measures 42 and still fits in 42,
    // so the limit is inclusive; in 36 it has to break. "unbreakable" measures 66 against a width
    // of 18 and gets a line to itself. Empty text gives no lines at all, not one empty line.
    const struct {
        const char* text;
        int width;
        std::vector<std::string> lines;
    } cases[] = {
        {"one two three", 13 * 6, {"one two three"}},
        {"one two three", 7 * 6, {"one two", "three"}},
        {"one two three", 6 * 6, {"one", "two", "three"}},
        {"unbreakable word", 3 * 6, {"unbreakable", "word"}},
        {"", 60, {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(BreakIntoLines(canvas, c.text, c.width), c.lines) << c.text << " in " << c.width;
    }
}

}  // namespace
}  // namespace quillon
