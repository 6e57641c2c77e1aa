#pragma once

#include <string>
#include <string_view>

namespace text {

// Converts UTF-8 to Windows-1250 bytes. A character the code page lacks, or a malformed UTF-8
// sequence, becomes "?", so that it fails wherever digits or class codes are expected.
std::string Utf8ToCp1250(std::string_view utf8);

// The same, clearing `lossless` when a character became "?" that was none (the flag is never
// set again, so one flag may follow several texts).
std::string Utf8ToCp1250(std::string_view utf8, bool& lossless);

// Whether the UTF-8 text holds a character Windows-1250 lacks (or is malformed).
bool HasLettersCp1250Lacks(std::string_view utf8);

// Converts Windows-1250 bytes to UTF-8. The five bytes the code page leaves unassigned become
// U+FFFD.
std::string Cp1250ToUtf8(std::string_view cp1250);

}  // namespace text
