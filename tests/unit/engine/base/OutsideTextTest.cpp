// Text from outside on its way into a log line: nothing in it may break the
// line, hide itself or turn the rest of the line around.
#include "engine/base/OutsideText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// text is a std::string so that a row can hold a zero byte; the Nul row passes its length for that
// reason.
struct TextCase {
    const char* name;
    std::string text;
    std::string logged;
    bool hidden;
};

class OutsideTextTable : public ::testing::TestWithParam<TextCase> {};

TEST_P(OutsideTextTable, IsEscapedForTheLog) {
    const TextCase& c = GetParam();
    EXPECT_EQ(loom::OutsideText::forLog(c.text), c.logged);
    // Hidden does not mean changed by forLog: a backslash is doubled in the log, but it is visible
    // and so not reported.
    EXPECT_EQ(loom::OutsideText::hasHiddenCharacters(c.text), c.hidden);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, OutsideTextTable,
    ::testing::Values(
        TextCase{"Plain", "Pony Salon", "Pony Salon", false},
        TextCase{"Accented", "Poney \xC3\xA9t\xC3\xA9", "Poney \xC3\xA9t\xC3\xA9", false},
        TextCase{"Emoji", "\xF0\x9F\x90\xB4", "\xF0\x9F\x90\xB4", false},
        TextCase{"NewlineForgesALine", "x\nSDK::Image saved successfully", "x\\x0ASDK::Image saved successfully", true},
        TextCase{"CarriageReturn", "a\rb", "a\\x0Db", true},
        TextCase{"Nul", std::string("a\0b", 3), "a\\x00b", true},
        TextCase{"Escape", "\x1b[2J", "\\x1B[2J", true},
        TextCase{"Delete", "a\x7f", "a\\x7F", true},
        TextCase{"NextLineC1", "a\xC2\x85z", "a\\u{0085}z", true},
        TextCase{"RightToLeftOverride", "gnp.\xE2\x80\xAE" "exe", "gnp.\\u{202E}exe", true},
        TextCase{"LeftToRightIsolate", "\xE2\x81\xA6x", "\\u{2066}x", true},
        TextCase{"ArabicLetterMark", "\xD8\x9C", "\\u{061C}", true},
        TextCase{"InvalidByte", "a\xFFz", "a\\xFFz", true},
        TextCase{"TruncatedSequence", "a\xE2\x80", "a\\xE2\\x80", true},
        TextCase{"OverlongSlash", "\xC0\xAF", "\\xC0\\xAF", true},
        TextCase{"Surrogate", "\xED\xA0\x80", "\\xED\\xA0\\x80", true},
        TextCase{"BackslashIsDoubled", "a\\x0A", "a\\\\x0A", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(OutsideText, LongTextIsCutAndMarked) {
    const std::string text(10000, 'a');
    // The limit counts the kept text and not the dots, so the result is 103 characters long.
    const std::string logged = loom::OutsideText::forLog(text, 100);
    EXPECT_EQ(logged, std::string(100, 'a') + "...");
}

}  // namespace
