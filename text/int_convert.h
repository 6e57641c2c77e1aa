#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace text {

// Converts a whole-number text to a 32-bit signed integer.
// Accepted: an optional "+" or "-", then either decimal digits (the value must lie in the
// 32-bit signed range) or a hexadecimal number after "$", "x", "X", "0x" or "0X" of up to
// 32 bits, read as a 32-bit signed value ("$FFFFFFFF" is -1; a sign before it negates).
// Anything else (empty text, blanks, a decimal point or comma, a unit) gives nullopt.
// The caller trims the text first.
std::optional<std::int32_t> ParseInt32(std::string_view s);

}  // namespace text
