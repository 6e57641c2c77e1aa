/*
 * Checks text::LineList. SetText replaces whatever the list held with the lines split out of a
 * string, and Text joins the lines back, ending each one in CR LF. The parameterized rows show
 * that CR LF, a lone CR and a lone LF each end one line, that a final break adds no empty line,
 * and that a NUL byte ends the text. Running Text and then SetText gives back the same lines,
 * empty ones included.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "text/line_list.h"

namespace {

struct SplitCase {
    std::string input;
    std::vector<std::string> lines;
};

class SetTextTest : public testing::TestWithParam<SplitCase> {};

TEST_P(SetTextTest, SplitsAtEveryKindOfBreak) {
    text::LineList list;
    // This line must not survive, because SetText replaces the list rather than appending to it.
    list.Add("left over from before");
    list.SetText(GetParam().input);
    EXPECT_EQ(list.Lines(), GetParam().lines);
}

// In "a\n\r" the LF ends a and the lone CR ends an empty line. In the 9-byte row the NUL sits at
// index 4, so c and d are dropped.
INSTANTIATE_TEST_SUITE_P(Breaks, SetTextTest,
                         testing::Values(SplitCase{"", {}}, SplitCase{"a", {"a"}},
                                         SplitCase{"a\r\n", {"a"}}, SplitCase{"a\r\nb", {"a", "b"}},
                                         SplitCase{"a\rb\nc", {"a", "b", "c"}},
                                         SplitCase{"a\n\r", {"a", ""}},
                                         SplitCase{"a\r\r\n", {"a", ""}}, SplitCase{"\r\n", {""}},
                                         SplitCase{"\r\n\r\n", {"", ""}},
                                         SplitCase{"a\n\nb", {"a", "", "b"}},
                                         SplitCase{std::string("a\r\nb\0c\r\nd", 9), {"a", "b"}},
                                         SplitCase{std::string("\0abc", 4), {}}));

TEST(LineList, TextEndsEveryLineWithCrLfAndRoundTrips) {
    text::LineList list;
    EXPECT_EQ(list.Text(), "");
    list.Add("prvi");
    list.Add("");
    list.Add("tre\xE6i");
    EXPECT_EQ(list.Count(), 3u);
    EXPECT_EQ(list[2], "tre\xE6i");
    // A byte above 0x7F passes through unchanged, and every line, including the last, ends in CR
    // LF.
    EXPECT_EQ(list.Text(), "prvi\r\n\r\ntre\xE6i\r\n");
    text::LineList copy;
    copy.SetText(list.Text());
    EXPECT_EQ(copy.Lines(), list.Lines());
}

}  // namespace
