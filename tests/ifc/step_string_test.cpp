/*
 * Checks the STEP string codec both ways: DecodeStepString turns the text between a literal's
 * quotes into UTF-8, EncodeStepString turns UTF-8 into a whole quoted literal, and encoding then
 * decoding must give back the input. Each case is checked separately, with its input added to any
 * failure message.
 */
#include "ifc/step_string.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Case {
    std::string step;  // between the quotes
    std::string utf8;
};

TEST(StepString, DecodesEveryEscape) {
    const Case cases[] = {
        {"Zid \\X2\\0160\\X0\\1",
         "Zid \xC5\xA0"
         "1"},
        {"\\X2\\00D8\\X0\\", "\xC3\x98"},
        {"Gre\\X\\E9", "Gre\xC3\xA9"},
        {"Zid \\S\\X", "Zid \xC3\x98"},
        {"\\PA\\\\S\\X", "\xC3\x98"},
        {"\\X4\\0001F600\\X0\\", "\xF0\x9F\x98\x80"},
        {"\\X2\\D83DDE00\\X0\\", "\xF0\x9F\x98\x80"},
        {"\\X2\\01600161\\X0\\-", "\xC5\xA0\xC5\xA1-"},
        {"O''Brien \\\\ kosa", "O'Brien \\ kosa"},
        {"bez kraja \\X2\\0160", "bez kraja \\X2\\0160"},
        {"krivo \\X\\G1", "krivo \\X\\G1"},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ifc::DecodeStepString(c.step), c.utf8) << c.step;
    }
}

TEST(StepString, EncodesAsciiPlainAndOtherLettersAsX2) {
    const Case cases[] = {
        {"'Zid \\X2\\0160\\X0\\1'",
         "Zid \xC5\xA0"
         "1"},
        {"'Greda \\X2\\00D8\\X0\\ 1'", "Greda \xC3\x98 1"},
        {"'\\X2\\01600161\\X0\\-\\X2\\010D\\X0\\'", "\xC5\xA0\xC5\xA1-\xC4\x8D"},
        {"'O''Brien \\\\ kosa'", "O'Brien \\ kosa"},
        {"'\\X4\\0001F600\\X0\\'", "\xF0\x9F\x98\x80"},
        {"'red\\X\\0A'", "red\n"},
        {"'lo\\X\\FF'", "lo\xFF"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ifc::EncodeStepString(c.utf8), c.step) << c.utf8;
    }
}

TEST(StepString, EncodedTextDecodesBack) {
    // The inputs mix text that looks like escape hex, quotes and backslashes, and multibyte
    // characters.
    for (const std::string text : {"Stup \xC4\x8D"
                                   "elik",
                                   "XC4, XF1", "'\\'", "\xE2\x82\xAC 5 \xC3\x98"}) {
        const std::string literal = ifc::EncodeStepString(text);
        // This guards the substr below, because a literal shorter than two characters would make
        // size() - 2 wrap around.
        ASSERT_GE(literal.size(), 2U);
        EXPECT_EQ(ifc::DecodeStepString(literal.substr(1, literal.size() - 2)), text);
    }
}

}  // namespace
