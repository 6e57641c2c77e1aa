/*
 * Turns a result record's trace steps into Croatian lines, choosing the 2023 or the 2004 wording
 * for each step, and folds the text into the record's Postupak.
 */
#include "report/trace_text.h"

#include "report/trace_words.h"

namespace report {

std::string TraceLine(const calc::TraceStep& step, const TRezultatProracuna& r) {
    return calc::IsRule2023(step.rule) ? WordStep2023(step, r) : WordStep2004(step, r);
}

std::string TraceText(const TRezultatProracuna& r) {
    std::string text;
    for (const auto& step : r.Koraci) {
        text += TraceLine(step, r);
        text += "\r\n";
    }
    return text += r.Postupak;
}

void WordTrace(TRezultatProracuna& r) {
    r.Postupak = TraceText(r);
    calc::Trace().swap(r.Koraci);
}

}  // namespace report
