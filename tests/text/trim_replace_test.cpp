/*
 * Checks three byte-string helpers. TrimControl strips blanks and control bytes from the ends
 * only, UpperAscii and LowerAscii change ASCII letters only, and ReplaceAll substitutes each match
 * while scanning left to right.
 */
#include <gtest/gtest.h>

#include <string>

#include "text/replace.h"
#include "text/trim.h"

namespace {

TEST(TrimControl, RemovesBlanksAndControlBytesAtBothEndsOnly) {
    // Trimming stops at 0x7F, which is not counted as a control byte, so the 0x1F and the blank
    // before it stay too.
    EXPECT_EQ(text::TrimControl(" \t\r\n\x01 xc 1\x1f \x7f"), "xc 1\x1f \x7f");
    EXPECT_EQ(text::TrimControl(std::string("\0 16 \0", 6)), "16");
    EXPECT_EQ(text::TrimControl("   "), "");
    EXPECT_EQ(text::TrimControl(""), "");
    // Bytes from 0x80 up are letters in Windows-1250, never blanks.
    EXPECT_EQ(text::TrimControl("\xA0x\x9A"), "\xA0x\x9A");
}

TEST(CaseMapping, ChangesAsciiLettersOnly) {
    EXPECT_EQ(text::UpperAscii("xc1 \xE8\x9A\x9E az"), "XC1 \xE8\x9A\x9E AZ");
    EXPECT_EQ(text::LowerAscii("ZID.DOCX \xC8"), "zid.docx \xC8");
}

TEST(ReplaceAll, ReplacesLeftToRightWithoutRescanning) {
    EXPECT_EQ(text::ReplaceAll(">==", ">=", "\\u8805?"), "\\u8805?=");
    // After each replacement the scan goes on past the match in the source, so "aaaa" gives "aa"
    // and an empty pattern changes nothing.
    EXPECT_EQ(text::ReplaceAll("aaaa", "aa", "a"), "aa");
    EXPECT_EQ(text::ReplaceAll("[X][X]", "[X]", "[X][X]"), "[X][X][X][X]");
    EXPECT_EQ(text::ReplaceAll("abc", "", "z"), "abc");
    EXPECT_EQ(text::ReplaceAll("", "a", "z"), "");
    EXPECT_EQ(text::ReplaceAll("tail[C]", "[C]", ""), "tail");
}

}  // namespace
