#pragma once

#include <string>
#include <string_view>

namespace text {

// Removes every leading and trailing byte with a code of 32 or less (the blank and all
// control characters). Any input is accepted; an all-blank text gives an empty text.
std::string TrimControl(std::string_view s);

// Upper-cases the ASCII letters a-z only; every other byte, Windows-1250 letters with
// diacritics included, is left as it is.
std::string UpperAscii(std::string_view s);

// Lower-cases the ASCII letters A-Z only; every other byte is left as it is.
std::string LowerAscii(std::string_view s);

}  // namespace text
