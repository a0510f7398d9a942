#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/WindowManagerEcho.h"

using tz::WindowManagerEcho;

namespace {

// Runs what the echo answers to the marker's move, and tells what ran.
std::string movedTo(WindowManagerEcho& echo, int x, std::string& ran) {
    ran.clear();
    for (const auto& done : echo.moved(x)) done();
    return ran;
}

}  // namespace

// Only the answer to the last question runs what waits, all of it in the
// order asked; a second question for the same context replaces its first.
TEST(WindowManagerEcho, TheLastQuestionsAnswerRunsWhatWaits) {
    WindowManagerEcho echo;
    std::string ran;
    const int a = 1, b = 2;
    const int first = echo.ask(&a, [&] { ran += "a1 "; });
    const int second = echo.ask(&b, [&] { ran += "b "; });
    const int third = echo.ask(&a, [&] { ran += "a2 "; });
    EXPECT_NE(first, second);
    EXPECT_NE(second, third);
    EXPECT_EQ(movedTo(echo, first, ran), "");
    EXPECT_EQ(movedTo(echo, second, ran), "");
    EXPECT_TRUE(echo.waiting());
    EXPECT_EQ(movedTo(echo, third, ran), "b a2 ");
    EXPECT_FALSE(echo.waiting());
    // The same move seen again runs nothing.
    EXPECT_EQ(movedTo(echo, third, ran), "");
    // What runs may ask again: the new question waits for its own answer.
    const int fourth = echo.ask(&a, [&] {
        ran += "a3 ";
        echo.ask(&b, [&] { ran += "b2 "; });
    });
    EXPECT_EQ(movedTo(echo, fourth, ran), "a3 ");
    EXPECT_TRUE(echo.waiting());
}

// Every question moves the marker off the screen, to a place other than the
// question's before it, over many questions.
TEST(WindowManagerEcho, EachQuestionMovesTheMarkerElsewhereOffTheScreen) {
    WindowManagerEcho echo;
    const int context = 0;
    int before = WindowManagerEcho::kMarkerX;
    for (int i = 0; i < 2500; ++i) {
        const int x = echo.ask(&context, [] {});
        EXPECT_LE(x, WindowManagerEcho::kMarkerX);
        EXPECT_GT(x, -32768);
        EXPECT_NE(x, before);
        before = x;
    }
}
