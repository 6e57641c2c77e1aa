#pragma once

// EN 1992-1-1 exposure classes (Table 4.1) and what the cover calculation reads from them.
// Every text is Windows-1250. Codes outside a table give a neutral answer, never an error.

#include <cstdint>
#include <string>
#include <string_view>

namespace calc {

// The bare class code of a text: trimmed of blanks and control characters, a-z upper-cased,
// then cut at the first byte that is not 0-9 or A-Z ("  xc1 " -> "XC1", "X-0" -> "X").
std::string NormalizeExposureClass(std::string_view s);

// Base c_min,dur in mm for structural class S4 (Table 4.4N; the XF rows are this program's own).
// Answers false and sets cminDur to 0 for a code outside the table (XA codes, lower case, "").
bool GetCminDur(std::string_view code, std::int32_t& cminDur);

// Strength class at or above which the structural class may be lowered by one (Table 4.3N);
// every code beginning with "XF" gives "C40/50"; an empty text when no reduction is allowed.
std::string GetReductionClass(std::string_view code);

// Indicative minimum strength class (Table E.1N); "?" for a code outside the table.
std::string GetMinConcreteClass(std::string_view code);

// One-line description of the class of any text (trimmed and upper-cased, not cut short), or
// the unrecognised-class text.
std::string GetExposureDescription(std::string_view s);

}  // namespace calc
