#pragma once

#include <string>

#include "calc/governing.h"
#include "calc/rezultat.h"

namespace cli {

// The results as the window shows them, and the trace, as UTF-8 lines.
std::string FormatPlain(const TRezultatProracuna& r);

// All sixteen fields of the record under their own names, texts as UTF-8 strings, flags as
// booleans, lengths and NacinTemelja as numbers, then RazredKonstrukcije, PotrebniRazredBetona
// and the further inputs used (AddRecordFields); one object on one line.
std::string FormatJson(const TRezultatProracuna& r);

// The same for a member with its class list: one class gives exactly the forms above; several
// add a line naming the classes and the governing one, and in JSON "Razredi" (array) and
// "MjerodavniRazred" after the sixteen fields.
std::string FormatPlain(const calc::GoverningCover& cover);
std::string FormatJson(const calc::GoverningCover& cover);

}  // namespace cli
