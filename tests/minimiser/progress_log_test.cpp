/*
 * Checks that the progress log keeps a sliding window of at most 21 lines, oldest first. The line
 * it is born with counts towards that limit, so it survives 20 additions and leaves with the next.
 */
#include "minimiser/progress_log.h"

#include <gtest/gtest.h>

namespace quillon {
namespace {

TEST(ProgressLog, StartsWithTheMemosDesignText) {
    ProgressLog log;
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"Memo1"});
}

TEST(ProgressLog, TwentyLinesStillShowTheDesignText) {
    ProgressLog log;
    for (int i = 1; i <= 20; ++i) log.Add(std::to_string(i));
    ASSERT_EQ(log.Lines().size(), 21u);
    EXPECT_EQ(log.Lines().front(), "Memo1");
    EXPECT_EQ(log.Lines().back(), "20");
}

TEST(ProgressLog, TheTwentyFirstLinePushesOutTheDesignText) {
    ProgressLog log;
    for (int i = 1; i <= 21; ++i) log.Add(std::to_string(i));
    ASSERT_EQ(log.Lines().size(), 21u);
    EXPECT_EQ(log.Lines().front(), "1");
    EXPECT_EQ(log.Lines().back(), "21");
}

TEST(ProgressLog, NeverHoldsMoreThanTwentyOneLines) {
    ProgressLog log;
    for (int i = 1; i <= 50; ++i) {
        log.Add(std::to_string(i));
        ASSERT_LE(log.Lines().size(), 21u);
    }
    // Of 50 added lines the last 21 remain, and 50 - 21 + 1 = 30 is the oldest.
    EXPECT_EQ(log.Lines().front(), "30");
    EXPECT_EQ(log.Lines().back(), "50");
}

}  // namespace
}  // namespace quillon
