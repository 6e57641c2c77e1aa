// The Croatian lines of the trace steps of EN 1992-1-1:2004 (clause 4.4.1) and of the governing
// class of a list.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "calc/cover_calculation.h"
#include "calc/governing.h"
#include "calc/lengths.h"
#include "report/trace_words.h"
#include "text/literal.h"

namespace report {
namespace {

using namespace text::literals;
using calc::Millimetres;
using calc::Rule;

// Unpacks class codes stored five bits each, six to a number of step.n, lowest bits first. A code
// c names the class at index c - 1, and the first zero code ends the list, so a list of up to six
// classes needs only n[0].
std::string ClassListLine(const calc::TraceStep& step) {
    // A named view: clang 14 crashes on a converted literal that initialises a string in place.
    constexpr std::string_view lead = "Razredi izloženosti: "_w;
    std::string line(lead);
    bool first = true;
    for (std::size_t i = 0; i < 6 * step.n.size(); ++i) {
        // Example: n[0] = 97 (1 + 3 × 32) holds codes 1 and 3, giving ClassCodeAt(0), then ", "
        // and ClassCodeAt(2); the next field is 0 and stops the loop.
        const std::int32_t packed = (step.n[i / 6] >> (5 * (i % 6))) & 31;
        // Zero marks the end, which is why the stored codes are one higher than the class index.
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

// The first term of the max is step.n[0], while c_nom, the link diameter, their difference and the
// result all come from the record; e.g. n[0] = 20, Cnom 35, PromjerSpone 8 and CnomSpone 27 print
// "max(20; c_nom - promjer spona = 35 - 8 = 27) = 27 mm".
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

// The structural class of Table 4.3N as the sum of its modifications (Rule::StructuralClassSum).
std::string StructuralClassLine(const calc::TraceStep& step) {
    // n[0] is the starting class, n[1] flags a service-life change with its size in n[2], n[3]
    // counts one-class reductions, n[4] is the raw sum and n[5] the class used.
    std::string line = "Razred konstrukcije (tablica 4.3N): ";
    line += calc::StructuralClassName(step.n[0]);
    // With the flag set, the change is printed with its sign even when it is zero, as "+0".
    if (step.n[1] != 0) {
        line += ' ';
        line += Signed(step.n[2]);
    }
    // Each reduction is written as its own " -1"; a count of zero or less writes none.
    for (std::int32_t i = 0; i < step.n[3]; ++i) {
        line += " -1";
    }
    line += " = S";
    line += std::to_string(step.n[4]);
    // Both classes are shown only when they differ, e.g. n[4] = 7 and n[5] = 6 end the line with
    // "= S7 (S6 …)".
    if (step.n[5] != step.n[4]) {
        line += " (S";
        line += std::to_string(step.n[5]);
        line += " ograničeno na S1…S6)"_w;
    }
    return line;
}

// A non-zero n[0] selects Table 4.5N for prestressing steel instead of 4.4N; n[1] is the
// structural class number of the column and n[2] the value read from that cell.
std::string CminDurAtCellLine(const calc::TraceStep& step, const TRezultatProracuna& r) {
    std::string line = "c_min,dur (tablica ";
    line += step.n[0] != 0 ? "4.5N, čelik za prednapinjanje"_w : "4.4N";
    line += ", ";
    line += r.Razred;
    line += ", S";
    line += std::to_string(step.n[1]);
    line += ") = ";
    line += Millimetres(step.n[2]);
    return line;
}

// The four terms are printed as bare integers and only the result n[4] with its unit, e.g. n =
// {25, 0, 0, 5, 20} gives "25 + 0 - 0 - 5 = 20 mm".
std::string DurabilityTermsLine(const calc::TraceStep& step) {
    std::string line = "c_min,dur + Delta c_dur,gama - Delta c_dur,st - Delta c_dur,add = ";
    line += std::to_string(step.n[0]);
    line += " + ";
    line += std::to_string(step.n[1]);
    line += " - ";
    line += std::to_string(step.n[2]);
    line += " - ";
    line += std::to_string(step.n[3]);
    line += " = ";
    line += Millimetres(step.n[4]);
    return line;
}

// A duct's c_min,b: its own value, then the set's cap when that is lower.
std::string DuctLine(std::string line, std::int32_t value, std::int32_t capped) {
    line += ") = ";
    line += Millimetres(value);
    // When the cap equals the value the cap part is left out; value 60 with capped 50 ends the
    // line "= 60 mm" followed by the cap text and "50 mm".
    if (capped != value) {
        line += ", najviše "_w;
        line += Millimetres(capped);
    }
    return line;
}

std::string RectangularDuctLine(const calc::TraceStep& step, const TRezultatProracuna& r) {
    std::string line = Join({"c_min,b (pravokutna zaštitna cijev "_w});
    line += calc::DuctText(r);
    line += ") = max(manja stranica "_w;
    line += std::to_string(step.n[0]);
    line += "; polovina veće "_w;
    // n[1] is the larger side in millimetres, and times 50 it becomes half that side in
    // hundredths: a 45 mm side gives 2250, printed "22,5", while an even side prints no decimals.
    line += HundredthsText(step.n[1] * 50);
    return DuctLine(std::move(line), step.n[2], step.n[3]);
}

// n[0] is in hundredths of a millimetre (1520 prints "15,2") and n[1] is a factor in tenths for
// TenthsText. Their product n[2] is again in hundredths, and n[3] is the millimetre value printed
// after the arrow.
std::string TendonLine(const calc::TraceStep& step, const TRezultatProracuna& r) {
    std::string line = Join({"c_min,b (prethodno napeta natega, "_w});
    line += calc::TendonKindName(r.Natega);
    line += ") = ";
    line += HundredthsText(step.n[0]);
    line += " x ";
    line += calc::TenthsText(step.n[1]);
    line += " = ";
    line += HundredthsText(step.n[2]);
    line += " -> "_w;
    line += Millimetres(step.n[3]);
    return line;
}

std::string BundleLine(const calc::TraceStep& step) {
    // The bar count n[0] is printed three times, so it is converted once; n[1] is the bar diameter
    // and n[2] the result, e.g. n = {2, 16, 23}.
    const std::string bars = std::to_string(step.n[0]);
    std::string line = Join({"c_min,b (prionjivost, snop od "_w});
    line += bars;
    line += " šipke) = promjer x korijen("_w;
    line += bars;
    line += ") = ";
    line += std::to_string(step.n[1]);
    line += " x korijen(";
    line += bars;
    line += "), zaokruženo naviše = "_w;
    line += Millimetres(step.n[2]);
    return line;
}

// The line states n[0] > n[1] as given without comparing them; n[2] is the signed addition and
// n[3] the resulting c_min,b.
std::string AggregateLine(const calc::TraceStep& step) {
    std::string line = Join({"Najveće zrno agregata "_w});
    line += Millimetres(step.n[0]);
    line += " > ";
    line += Millimetres(step.n[1]);
    line += ": c_min,b ";
    line += Signed(step.n[2]);
    line += " mm = ";
    line += Millimetres(step.n[3]);
    return line;
}

// An addition to c_min (uneven surface, abrasion): the lead, the addition and the new c_min.
std::string AdditionLine(std::string line, const calc::TraceStep& step) {
    line += Signed(step.n[0]);
    line += " mm = ";
    line += Millimetres(step.n[1]);
    return line;
}

// n[0] == 1 selects the lead for blinding concrete and any other value the one for soil. n[1] == 0
// names the bound c_min, otherwise c_nom. n[2] is the required minimum and n[3] the value taken.
std::string FoundationLine(const calc::TraceStep& step) {
    constexpr std::string_view onBlinding = "Betoniranje na podložni beton (čl. 4.4.1.3(4)): "_w;
    constexpr std::string_view onSoil = "Betoniranje izravno na tlo (čl. 4.4.1.3(4)): "_w;
    std::string line = Join({step.n[0] == 1 ? onBlinding : onSoil});
    const char* name = step.n[1] == 0 ? "c_min" : "c_nom";
    line += name;
    line += " >= ";
    line += Millimetres(step.n[2]);
    line += " -> ";
    line += name;
    line += " = ";
    line += Millimetres(step.n[3]);
    return line;
}

// Example: n = {25, 10, 35} prints "c_nom = c_min + Delta c_dev = 25 + 10 = 35 mm".
std::string CnomLine(const calc::TraceStep& step) {
    std::string line = "c_nom = c_min + Delta c_dev = ";
    line += std::to_string(step.n[0]);
    line += " + ";
    line += std::to_string(step.n[1]);
    line += " = ";
    line += Millimetres(step.n[2]);
    return line;
}

// The step holds c_min,b in n[0], the table value in n[1], the value with Delta c_dur in n[2],
// c_min in n[3] and c_nom in n[4], with the structural class last in n[5]; the diameter, class and
// exposure class come from the record.
std::string LinkOwnCoverLine(const calc::TraceStep& step, const TRezultatProracuna& r) {
    std::string line = "Spone promjera ";
    line += Millimetres(r.PromjerSpone);
    line += ": c_min,b = ";
    line += Millimetres(step.n[0]);
    line += ", c_min,dur (tablica 4.4N, ";
    line += r.Razred;
    line += ", S";
    line += std::to_string(step.n[5]);
    line += ") = ";
    line += Millimetres(step.n[1]);
    // The value with Delta c_dur is printed only when the record has ImaDcDur set; n[2] is ignored
    // otherwise.
    if (r.ImaDcDur) {
        line += ", s Delta c_dur ";
        line += Millimetres(step.n[2]);
    }
    line += " -> c_min = "_w;
    line += Millimetres(step.n[3]);
    line += ", c_nom = ";
    line += Millimetres(step.n[4]);
    return line;
}

// The lines of the steps from the basic c_min,dur to the bond cover (Rule::BasicCminDur up to
// Rule::BondSingleBar).
std::string DurabilityAndBondLine(const calc::TraceStep& step, const TRezultatProracuna& r) {
    switch (step.rule) {
        case Rule::BasicCminDur:
            return std::string("Osnovni c_min,dur za ")
                .append(r.Razred)
                .append(" (razred konstrukcije S")
                .append(std::to_string(step.n[0]))
                .append(", tablica 4.4N) = ")
                .append(Millimetres(step.n[1]));
        // The step carries no numbers; only the fixed text is written.
        case Rule::ShortLifeAsFifty:
            return Join(
                {"Uporabni vijek 30 godina: izdanje 2004 nema pravila za kraći vijek, "
                 "uzet je vijek 50 godina"_w});
        // LifeInMillimetres gives the class change n[0] together with its size in millimetres
        // n[1], whereas LifeInClasses further down keeps it in classes only; the two reduction
        // rules split the same way.
        case Rule::LifeInMillimetres:
            return std::string("Uporabni vijek 100 godina: ")
                .append(Signed(step.n[0]))
                .append(" razreda konstrukcije = ")
                .append(Signed(step.n[1]))
                .append(" mm");
        case Rule::ReductionInMillimetres:
            return Join({"Razred čvrstoće >= "_w})
                .append(r.RazredCvrstoce)
                .append(": -1 razred konstrukcije = ")
                .append(Signed(step.n[0]))
                .append(" mm");
        case Rule::PrestressingInMillimetres:
            return Join({"Čelik za prednapinjanje (tablica 4.5N): "_w})
                .append(Signed(step.n[0]))
                .append(" mm");
        case Rule::CminDurInMillimetres:
            return Join({"c_min,dur = "}).append(Millimetres(step.n[0]));
        case Rule::LifeInClasses:
            return std::string("Uporabni vijek 100 godina: ")
                .append(Signed(step.n[0]))
                .append(" razreda konstrukcije");
        case Rule::ReductionInClasses:
            return Join({"Razred čvrstoće >= "_w})
                .append(r.RazredCvrstoce)
                .append(": -1 razred konstrukcije");
        case Rule::SlabInClasses:
            return Join(
                {"Geometrija ploče (položaj armature neovisan o izvedbi): -1 razred konstrukcije"_w});
        case Rule::QualityControlInClasses:
            return Join(
                {"Posebna kontrola kvalitete proizvodnje betona: -1 razred konstrukcije"_w});
        case Rule::StructuralClassSum:
            return StructuralClassLine(step);
        case Rule::CminDurAtCell:
            return CminDurAtCellLine(step, r);
        case Rule::DurabilityTerms:
            return DurabilityTermsLine(step);
        case Rule::BondCircularDuct:
            // The circular duct shares DuctLine with the rectangular one: the lead ends with the
            // duct text, n[0] is the value and n[1] the cap.
            return DuctLine(Join({"c_min,b (zaštitna cijev promjera "_w}).append(calc::DuctText(r)),
                            step.n[0], step.n[1]);
        case Rule::BondRectangularDuct:
            return RectangularDuctLine(step, r);
        case Rule::BondTendon:
            return TendonLine(step, r);
        case Rule::BondBundle:
            return BundleLine(step);
        case Rule::BondSingleBar:
            return Join({"c_min,b (prionjivost, pojedinačna šipka) = promjer = "_w})
                .append(Millimetres(step.n[0]));
        // This switch is the end of the chain WordStep2004, then CoverLine, then this one, so a
        // rule that none of the three names gives an empty line.
        default:
            return {};
    }
}

// The lines of the steps from the aggregate step of c_min,b to the cover of the links.
std::string CoverLine(const calc::TraceStep& step, const TRezultatProracuna& r) {
    switch (step.rule) {
        case Rule::BondAggregate:
            return AggregateLine(step);
        case Rule::CminOfTerms:
            // A non-zero n[0] means a Delta c_dur term entered c_min, so the formula shows it;
            // n[1] is the resulting c_min.
            return std::string(step.n[0] != 0
                                   ? "c_min = max(c_min,b; c_min,dur + Delta c_dur; 10 mm) = "
                                   : "c_min = max(c_min,b; c_min,dur; 10 mm) = ")
                .append(Millimetres(step.n[1]));
        case Rule::UnevenSurface:
            return AdditionLine(Join({"Neravna površina (čl. 4.4.1.2(11)): c_min "_w}), step);
        case Rule::AbrasionAddition:
            return AdditionLine(
                Join({"Habanje "}).append(r.Habanje).append(" (čl. 4.4.1.2(13)): c_min "_w), step);
        case Rule::FoundationValue:
            return FoundationLine(step);
        case Rule::CnomOfCmin:
            return CnomLine(step);
        case Rule::LinkOwnCover:
            return LinkOwnCoverLine(step, r);
        // Any rule not named here goes on to DurabilityAndBondLine.
        default:
            return DurabilityAndBondLine(step, r);
    }
}

}  // namespace

std::string WordStep2004(const calc::TraceStep& step, const TRezultatProracuna& r) {
    // The steps of a list of classes and the link drawing cover are worded here; every other rule
    // passes to CoverLine.
    switch (step.rule) {
        case Rule::ClassList:
            return ClassListLine(step);
        case Rule::ClassCminDur:
            // n[0] is passed to ClassCodeAt as an index as it stands, unlike the packed codes of
            // ClassListLine, which are one higher.
            return std::string("c_min,dur za ")
                .append(calc::ClassCodeAt(step.n[0]))
                .append(" = ")
                .append(Millimetres(step.n[1]));
        case Rule::GoverningClass:
            // The governing class and the list's minimum strength carry no numbers; their texts
            // come from the record.
            return Join({"Mjerodavan razred (najveći c_min,dur): "_w}).append(r.Razred);
        case Rule::ListMinimumStrength:
            return Join({"Minimalni razred čvrstoće betona (najviši u popisu, tablica E.1N): "_w})
                .append(r.MinRazredBetona);
        case Rule::LinkDrawingCover:
            return LinkDrawingCoverLine(step, r);
        default:
            return CoverLine(step, r);
    }
}

}  // namespace report
