#pragma once

// The wording of the trace steps, one function for each edition's rules (trace_text.cpp picks).

#include <string>

#include "calc/rezultat.h"
#include "calc/trace_step.h"

namespace report {

// The line of a step of EN 1992-1-1:2004 or of the list of classes; empty for another rule.
std::string WordStep2004(const calc::TraceStep& step, const TRezultatProracuna& r);

// The line of a step of EN 1992-1-1:2023; empty for another rule.
std::string WordStep2023(const calc::TraceStep& step, const TRezultatProracuna& r);

}  // namespace report
