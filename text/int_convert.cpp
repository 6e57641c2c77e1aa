/*
 * Parses a signed 32-bit integer from text. An optional sign comes first, then either decimal
 * digits or hexadecimal digits after "$", "x", "X", "0x" or "0X". Hexadecimal text gives the raw
 * 32 bits, so "FFFFFFFF" is -1. Empty text, a stray character, or a value out of range gives
 * nullopt.
 */
#include "text/int_convert.h"

namespace text {
namespace {

int HexDigitValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// Digits of a hexadecimal number; leading zeros are allowed, the value may use all 32 bits.
std::optional<std::uint32_t> ParseHexBits(std::string_view digits) {
    if (digits.empty()) {
        return std::nullopt;
    }
    std::uint64_t value = 0;
    for (char c : digits) {
        const int d = HexDigitValue(c);
        if (d < 0) {
            return std::nullopt;
        }
        value = value * 16 + static_cast<std::uint64_t>(d);
        // The check after each digit keeps the 64-bit accumulator from overflowing. Leading zeros
        // never raise the value, so "00000000FF" is still accepted.
        if (value > 0xFFFFFFFFu) {
            return std::nullopt;
        }
    }
    return static_cast<std::uint32_t>(value);
}

// Decimal digits; the magnitude may reach 2^31 so that the most negative value fits.
std::optional<std::uint64_t> ParseDecimalMagnitude(std::string_view digits) {
    if (digits.empty()) {
        return std::nullopt;
    }
    std::uint64_t value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
        if (value > 0x80000000u) {
            return std::nullopt;
        }
    }
    return value;
}

std::optional<std::string_view> HexDigitsAfterPrefix(std::string_view s) {
    if (!s.empty() && (s[0] == '$' || s[0] == 'x' || s[0] == 'X')) {
        return s.substr(1);
    }
    // A lone "0" has no prefix and is read as decimal. A bare "x" or "0x" leaves empty digits,
    // which fails.
    if (s.size() >= 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
        return s.substr(2);
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::int32_t> ParseInt32(std::string_view s) {
    bool negative = false;
    if (!s.empty() && (s[0] == '+' || s[0] == '-')) {
        negative = s[0] == '-';
        s.remove_prefix(1);
    }
    if (const auto hex = HexDigitsAfterPrefix(s)) {
        const auto bits = ParseHexBits(*hex);
        if (!bits) {
            return std::nullopt;
        }
        // Two's complement: the 32 bits are the value, a sign negates with wrap-around.
        const std::uint32_t u = negative ? (~*bits + 1u) : *bits;
        return static_cast<std::int32_t>(u);
    }
    const auto magnitude = ParseDecimalMagnitude(s);
    if (!magnitude) {
        return std::nullopt;
    }
    if (negative) {
        // The negation is done in 64 bits, so a magnitude of 2^31 yields exactly INT32_MIN.
        return static_cast<std::int32_t>(-static_cast<std::int64_t>(*magnitude));
    }
    if (*magnitude > 0x7FFFFFFFu) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(*magnitude);
}

}  // namespace text
