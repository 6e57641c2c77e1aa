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
// steps (r.Koraci) when the record has any, else r.Postupak as it stands (a record filled
// without the calculation).
std::string TraceText(const TRezultatProracuna& r);

// Writes TraceText(r) into r.Postupak: the record then holds its trace as text, as the
// calculation report and the window's record show it.
void WordTrace(TRezultatProracuna& r);

}  // namespace report
