#pragma once

#include <string>

#include "calc/rezultat.h"
#include "calc/trace_step.h"

namespace report {

// The Croatian line (Windows-1250, no line break) of one step of the record's trace; the record
// gives the texts the step refers to (class, strength class, duct, tendon). A step of an unknown
// rule gives an empty line.
std::string TraceLine(const calc::TraceStep& step, const TRezultatProracuna& r);

// The record's trace as its text: each line followed by CR LF, the last one too. The worded
// steps (r.Koraci) followed by the lines already held as text in r.Postupak (a record filled by
// hand, or worded before by WordTrace); the calculation itself fills only the steps.
std::string TraceText(const TRezultatProracuna& r);

// Moves the trace into its text form: r.Postupak becomes TraceText(r) and the steps are
// dropped, so wording twice gives the same text.
void WordTrace(TRezultatProracuna& r);

}  // namespace report
