#include "minimiser/decomposition/halt_with_message.h"

#include <gtest/gtest.h>

#include "toolkit/errors.h"

namespace quillon {
namespace {

TEST(HaltWithMessage, WritesEmptyLineAndMessageThenRaisesFatalError) {
    testing::internal::CaptureStdout();
    try {
        HaltWithMessage("ql failed");
        FAIL() << "HaltWithMessage returned";
    } catch (const FatalNumericalError& error) {
        EXPECT_STREQ(error.what(), "ql failed");
    }
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "\nql failed\n");
}

}  // namespace
}  // namespace quillon
