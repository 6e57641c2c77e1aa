// The Croatian lines of the trace steps of EN 1992-1-1:2004 (clause 4.4.1) and of the governing
// class of a list.
#include <cstdint>
#include <string>

#include "calc/governing.h"
#include "calc/lengths.h"
#include "report/trace_words.h"
#include "text/literal.h"

namespace report {
namespace {

using namespace text::literals;
using calc::Millimetres;
using calc::Rule;

std::string ClassListLine(const calc::TraceStep& step) {
    // A named view: clang 14 crashes on a converted literal that initialises a string in place.
    constexpr std::string_view lead = "Razredi izloženosti: "_w;
    std::string line(lead);
    bool first = true;
    for (std::size_t i = 0; i < 6 * step.n.size(); ++i) {
        const std::int32_t packed = (step.n[i / 6] >> (5 * (i % 6))) & 31;
        if (packed == 0) {
            break;
        }
        if (!first) {
            line += ", ";
        }
        line += calc::ClassCodeAt(packed - 1);
        first = false;
    }
    return line;
}

std::string LinkDrawingCoverLine(const calc::TraceStep& step, const TRezultatProracuna& r) {
    std::string line = "c_nom spona = max(";
    line += std::to_string(step.n[0]);
    line += "; c_nom - promjer spona = ";
    line += std::to_string(r.Cnom);
    line += " - ";
    line += std::to_string(r.PromjerSpone);
    line += " = ";
    line += std::to_string(r.Cnom - r.PromjerSpone);
    line += ") = ";
    line += Millimetres(r.CnomSpone);
    line += " (vrijednost za nacrt)";
    return line;
}

}  // namespace

std::string WordStep2004(const calc::TraceStep& step, const TRezultatProracuna& r) {
    switch (step.rule) {
        case Rule::ClassList:
            return ClassListLine(step);
        case Rule::ClassCminDur:
            return std::string("c_min,dur za ")
                .append(calc::ClassCodeAt(step.n[0]))
                .append(" = ")
                .append(Millimetres(step.n[1]));
        case Rule::GoverningClass:
            return std::string("Mjerodavan razred (najveći c_min,dur): "_w).append(r.Razred);
        case Rule::ListMinimumStrength:
            return std::string(
                       "Minimalni razred čvrstoće betona (najviši u popisu, tablica E.1N): "_w)
                .append(r.MinRazredBetona);
        case Rule::LinkDrawingCover:
            return LinkDrawingCoverLine(step, r);
        default:
            return {};
    }
}

}  // namespace report
