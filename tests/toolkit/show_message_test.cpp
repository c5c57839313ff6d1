/*
 * Exercises ShowMessage and SetMessageHandler by installing lambdas that collect texts, or by
 * capturing standard error. The handler outlives a single test, so each test keeps the one that
 * SetMessageHandler returned and puts it back before the captured vector goes out of scope.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "toolkit/show_message.h"

namespace quillon {
namespace {

TEST(ShowMessage, GoesThroughTheInstalledHandler) {
    std::vector<std::string> shown;
    MessageHandler previous = SetMessageHandler([&](const std::string& text) { shown.push_back(text); });
    ShowMessage("Invalid Value in the String Grid");
    SetMessageHandler(previous);
    EXPECT_EQ(shown, std::vector<std::string>{"Invalid Value in the String Grid"});
}

TEST(ShowMessage, SetMessageHandlerReturnsThePreviousOne) {
    std::vector<std::string> first;
    MessageHandler original = SetMessageHandler([&](const std::string& text) { first.push_back(text); });
    MessageHandler returned = SetMessageHandler([](const std::string&) {});
    // Calls the returned handler directly: "again" lands in `first` although the handler now
    // installed ignores its text.
    returned("again");
    SetMessageHandler(original);
    EXPECT_EQ(first, std::vector<std::string>{"again"});
}

TEST(ShowMessage, DefaultHandlerWritesTheTextAndANewlineToStandardError) {
    // An empty handler selects the default output.
    MessageHandler previous = SetMessageHandler({});
    testing::internal::CaptureStderr();
    ShowMessage("ql failed");
    std::string written = testing::internal::GetCapturedStderr();
    SetMessageHandler(previous);
    EXPECT_EQ(written, "ql failed\n");
}

TEST(ShowMessage, AHandlerMayShowAMessageItself) {
    std::vector<std::string> shown;
    MessageHandler previous = SetMessageHandler([&](const std::string& text) {
        shown.push_back(text);
        // The text is stored before the check, so the nested call sees a size of 2 and the
        // recursion ends there.
        if (shown.size() == 1) ShowMessage("nested");
    });
    ShowMessage("outer");
    SetMessageHandler(previous);
    EXPECT_EQ(shown, (std::vector<std::string>{"outer", "nested"}));
}

}  // namespace
}  // namespace quillon
