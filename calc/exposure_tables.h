#pragma once

// EN 1992-1-1 exposure classes (Table 4.1) and what the cover calculation reads from them.
// Every text is Windows-1250. Codes outside a table give a neutral answer, never an error.

#include <cstdint>
#include <string>
#include <string_view>

#include "calc/parameters.h"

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

// The three answers above read from the built-in set; these read from the set p.
// The value of a table row at a structural class (limited to S1..S6), mm.
std::int32_t CminDurAt(const ClassRow& row, std::int32_t structuralClass);
// The reduction class of Table 4.3N in p; empty when p allows no reduction for the code.
std::string GetReductionClass(const DesignParameters& p, std::string_view code);
// The indicative minimum strength class of Table E.1N in p; "?" for a code outside it.
std::string GetMinConcreteClass(const DesignParameters& p, std::string_view code);

// One-line description of the class of any text (trimmed and upper-cased, not cut short), or
// the unrecognised-class text.
std::string GetExposureDescription(std::string_view s);

}  // namespace calc
