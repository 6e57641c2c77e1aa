#pragma once

#include <cstddef>
#include <string_view>

namespace ifc {

// The position of the first byte from `at` that is neither a blank (space, tab, line end) nor
// inside a /* comment */; s.size() when none is left. An unclosed comment runs to the end.
std::size_t SkipBlanks(std::string_view s, std::size_t at);

// The position after the closing quote of the STEP string whose opening quote is at `at` (a
// doubled quote '' stays inside it); npos when the string is not closed.
std::size_t EndOfString(std::string_view s, std::size_t at);

// The position after the ';' that ends the statement beginning at `at`, passing over strings,
// binaries, comments and nested parentheses; npos when the file ends first. `depthError` is
// set when a ')' closes more than was opened.
std::size_t EndOfStatement(std::string_view s, std::size_t at, bool& depthError);

}  // namespace ifc
