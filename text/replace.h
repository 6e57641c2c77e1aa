#pragma once

#include <string>
#include <string_view>

namespace text {

// Replaces every occurrence of `from` (non-empty) by `to`, scanning left to right without
// rescanning inserted text, case-sensitively. Builds the result in one sweep, so the cost is
// linear in the size of s. An empty `from` returns s unchanged.
std::string ReplaceAll(std::string_view s, std::string_view from, std::string_view to);

}  // namespace text
