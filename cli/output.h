#pragma once

#include <string>

#include "calc/rezultat.h"

namespace cli {

// The results as the window shows them, and the trace, as UTF-8 lines.
std::string FormatPlain(const TRezultatProracuna& r);

// All sixteen fields of the record under their own names, texts as UTF-8 strings, flags as
// booleans, lengths and NacinTemelja as numbers; one object on one line.
std::string FormatJson(const TRezultatProracuna& r);

}  // namespace cli
