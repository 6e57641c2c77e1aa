#pragma once

#include <string>
#include <string_view>

#include "text/literal.h"

// The messages that stop a cover calculation (Windows-1250).
namespace calc::messages {

using namespace text::literals;

inline constexpr std::string_view kBadNumbers =
    "Unesite ispravne cijele brojeve za promjer armature i odstupanje!"_w;
inline constexpr std::string_view kDiameterRange = "Promjer šipke mora biti između 6 i 50 mm."_w;
inline constexpr std::string_view kDeltaCdevRange =
    "Odstupanje Delta c,dev mora biti između 0 i 20 mm (preporuka 10 mm)."_w;
inline constexpr std::string_view kNoClass = "Odaberite razred izloženosti!"_w;

// The three-line message for a class outside the c_min,dur table.
std::string ClassNotInTable(std::string_view code);

}  // namespace calc::messages
