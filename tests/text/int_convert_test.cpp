/*
 * Checks text::ParseInt32 against a table of rows, each pairing an input string with the int32 it
 * must give, or std::nullopt where it must be rejected. One parameterized test runs every row of
 * two suites. The decimal rows fix the range at the int32 limits, allow one leading sign and
 * leading zeros, and reject empty, blank, fractional, exponent and trailing text. The hexadecimal
 * rows accept the $, x, X, 0x and 0X prefixes after an optional sign.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "text/int_convert.h"

namespace {

struct Case {
    std::string input;
    std::optional<std::int32_t> expected;
};

class ParseInt32Test : public testing::TestWithParam<Case> {};

TEST_P(ParseInt32Test, ConvertsOrRejects) {
    const Case& c = GetParam();
    // The streamed input names the failing row, which the parameter index alone would not show.
    EXPECT_EQ(text::ParseInt32(c.input), c.expected) << "input \"" << c.input << "\"";
}

// 2147483648 is one past the maximum and -2147483649 one below the minimum, so both are rejected.
// A blank on either side is rejected rather than skipped.
INSTANTIATE_TEST_SUITE_P(
    Decimal, ParseInt32Test,
    testing::Values(Case{"16", 16}, Case{"+16", 16}, Case{"-16", -16}, Case{"0", 0}, Case{"-0", 0},
                    Case{"007", 7}, Case{"2147483647", 2147483647}, Case{"-2147483648", INT32_MIN},
                    Case{"2147483648", std::nullopt}, Case{"-2147483649", std::nullopt},
                    Case{"99999999999999999999", std::nullopt}, Case{"", std::nullopt},
                    Case{"+", std::nullopt}, Case{"-", std::nullopt}, Case{"16.0", std::nullopt},
                    Case{"16,5", std::nullopt}, Case{"1 6", std::nullopt},
                    Case{"16mm", std::nullopt}, Case{" 16", std::nullopt},
                    Case{"16 ", std::nullopt}, Case{"++1", std::nullopt}, Case{"abc", std::nullopt},
                    Case{"1e3", std::nullopt}));

// Hex takes a 32-bit pattern: $FFFFFFFF gives -1, and a sign then negates it, so -$FFFFFFFF gives
// 1. Leading zeros do not count toward the limit, so $000000010 is 16, but $100000000 needs 33
// bits and is rejected.
INSTANTIATE_TEST_SUITE_P(Hexadecimal, ParseInt32Test,
                         testing::Values(Case{"$10", 16}, Case{"x10", 16}, Case{"X1f", 31},
                                         Case{"0x10", 16}, Case{"0XfF", 255}, Case{"-$10", -16},
                                         Case{"+0x10", 16}, Case{"$7FFFFFFF", 2147483647},
                                         Case{"$80000000", INT32_MIN}, Case{"$FFFFFFFF", -1},
                                         Case{"-$FFFFFFFF", 1}, Case{"$000000010", 16},
                                         Case{"$100000000", std::nullopt}, Case{"$", std::nullopt},
                                         Case{"0x", std::nullopt}, Case{"$G", std::nullopt},
                                         Case{"0x-1", std::nullopt}, Case{"$ 10", std::nullopt},
                                         Case{"00x10", std::nullopt}, Case{"h10", std::nullopt}));

}  // namespace
