#include "minimiser/decomposition/halt_with_message.h"

#include <gtest/gtest.h>

#include "toolkit/errors.h"

namespace quillon {
namespace {

// The text is shown by the minimiser's host, which knows where its user
// looks; the stop itself writes nothing.
TEST(HaltWithMessage, RaisesFatalErrorWithTheTextAndWritesNothing) {
    testing::internal::CaptureStdout();
    try {
        HaltWithMessage("ql failed");
        FAIL() << "HaltWithMessage returned";
    } catch (const FatalNumericalError& error) {
        EXPECT_STREQ(error.what(), "ql failed");
    }
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

}  // namespace
}  // namespace quillon
