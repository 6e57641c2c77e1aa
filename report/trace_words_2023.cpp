// The Croatian lines of the trace steps of EN 1992-1-1:2023 (clause 6.5), each with its clause
// or table cell.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "calc/cover_calculation.h"
#include "calc/erc.h"
#include "calc/lengths.h"
#include "report/trace_words.h"
#include "text/literal.h"

namespace report {
namespace {

using namespace text::literals;
using calc::Millimetres;
using calc::Rule;
using Numbers = std::array<std::int32_t, 6>;

// The texts with letters beyond ASCII, as named views: clang 14 crashes on a converted literal
// that initialises a string in place.
constexpr std::string_view kNoEffect = ": nema učinka u izdanju 2023"_w;
constexpr std::string_view kX0 = "c_min,dur za X0 (čl. 6.5.2.2) = "_w;
constexpr std::string_view kExecution =
    "Delta c_min,exc (poboljšana ugradnja ili njega betona) = "_w;
constexpr std::string_view kPrestress = "Delta c_min,p (čelik za prednapinjanje) = "_w;
constexpr std::string_view kSum = "c_min,dur + suma Delta c (čl. 6.5.2.2) = "_w;
constexpr std::string_view kDuct = "c_min,b (zaštitna cijev "_w;
constexpr std::string_view kClause6523 = ", čl. 6.5.2.3) = "_w;
constexpr std::string_view kAtMost = ", najviše "_w;
constexpr std::string_view kTendon = "c_min,b (prethodno napeta natega, "_w;
constexpr std::string_view kBundle = "c_min,b (snop od "_w;
constexpr std::string_view kBundleBars = " šipke, čl. 6.5.2.3) = "_w;
constexpr std::string_view kRoundedUp = "), zaokruženo naviše = "_w;
constexpr std::string_view kBar = "c_min,b (pojedinačna šipka, čl. 6.5.2.3) = promjer = "_w;
constexpr std::string_view kAggregate = "Najveće zrno agregata "_w;
constexpr std::string_view kCmin = "c_min = max(c_min,b; c_min,dur + suma Delta c; 10 mm) = "_w;
constexpr std::string_view kEq62 = " (čl. 6.5.2.1, izraz (6.2))"_w;
constexpr std::string_view kQuality = "Sustav osiguranja kvalitete (tablica 6.7): Delta c_dev = "_w;
constexpr std::string_view kBlinding = "Betoniranje na podložni beton"_w;
constexpr std::string_view kUneven = "Neravna površina (tablica 6.7): Delta c_dev "_w;
constexpr std::string_view kEq61 = " (čl. 6.5.1, izraz (6.1))"_w;

// n[0] is the service life in years; the resistance class is appended only when the record's Erc
// is not empty.
std::string EditionLine(const Numbers& n, const TRezultatProracuna& r) {
    std::string line = Join({"Izdanje EN 1992-1-1:2023 (poglavlje 6.5), uporabni vijek ",
                             std::to_string(n[0]), " godina"});
    if (!r.Erc.empty()) {
        line += ", razred otpornosti ";
        line += r.Erc;
    }
    return line;
}

// n[0] == 64 selects Table 6.4 and the "XRDS" family for ErcName, and any other value selects
// Table 6.3 and "XRC". n[1] is the class passed to ErcName, n[2] the service life in years and
// n[3] the value read.
std::string TableLine(const Numbers& n, const TRezultatProracuna& r) {
    const bool chlorides = n[0] == 64;
    return Join({"c_min,dur (tablica ", chlorides ? "6.4, " : "6.3, ", r.Razred, ", ",
                 calc::ErcName(chlorides ? "XRDS" : "XRC", n[1]), ", ", std::to_string(n[2]),
                 " godina) = ", Millimetres(n[3])});
}

// A negative sum of terms n[1] is printed as a subtraction of its magnitude, e.g. n = {30, -5, 25}
// gives "30 - 5 = 25 mm"; zero prints " + 0".
std::string SumLine(const Numbers& n) {
    return Join({kSum, std::to_string(n[0]), n[1] < 0 ? " - " : " + ",
                 std::to_string(n[1] < 0 ? -n[1] : n[1]), " = ", Millimetres(n[2])});
}

// The cap n[1] follows the value n[0] and is shown only when it differs from it.
std::string DuctLine(const Numbers& n, const TRezultatProracuna& r) {
    std::string line = Join({kDuct, calc::DuctText(r), kClause6523, Millimetres(n[0])});
    if (n[1] != n[0]) {
        line += kAtMost;
        line += Millimetres(n[1]);
    }
    return line;
}

// The numbers have the same units as in the 2004 wording: n[0] and n[2] in hundredths, n[1] in
// tenths and n[3] in whole millimetres after the arrow.
std::string TendonLine(const Numbers& n, const TRezultatProracuna& r) {
    return Join({kTendon, calc::TendonKindName(r.Natega), kClause6523, HundredthsText(n[0]), " x ",
                 calc::TenthsText(n[1]), " = ", HundredthsText(n[2]), " -> ", Millimetres(n[3])});
}

// The bar count n[0] appears twice, n[1] is the bar diameter and n[2] the result.
std::string BundleLine(const Numbers& n) {
    const std::string bars = std::to_string(n[0]);
    return Join({kBundle, bars, kBundleBars, std::to_string(n[1]), " x korijen(", bars, kRoundedUp,
                 Millimetres(n[2])});
}

// n[0] == 1 picks the blinding-concrete lead and any other value the lead for soil; n[1] is the
// required minimum deviation and n[2] the deviation taken.
std::string FoundationLine(const Numbers& n) {
    return Join({n[0] == 1 ? kBlinding : "Betoniranje izravno na tlo",
                 " (tablica 6.7): Delta c_dev >= ", Millimetres(n[1]),
                 " -> Delta c_dev = ", Millimetres(n[2])});
}

// Every value comes from the step, link diameter included in n[0], whereas the 2004 wording takes
// the diameter from the record.
std::string LinksLine(const Numbers& n) {
    return Join({"Spone promjera ", Millimetres(n[0]), ": c_min,b = ", Millimetres(n[1]),
                 ", c_min,dur + suma Delta c = ", Millimetres(n[2]),
                 " -> c_min = ", Millimetres(n[3]), ", c_nom = ", Millimetres(n[4])});
}

// The lines of the Delta c terms of 6.5.2.2.
std::string TermLine(Rule rule, const Numbers& n, const TRezultatProracuna& r) {
    switch (rule) {
        case Rule::LifeTerm2023:
            return Join({"Delta c_min,30 (uporabni vijek 30 godina) = ", Millimetres(n[0])});
        case Rule::ExecutionTerm2023:
            return Join({kExecution, Millimetres(n[0])});
        case Rule::PrestressTerm2023:
            return Join({kPrestress, Signed(n[0]), " mm"});
        case Rule::SpecialMeasuresTerm2023:
            return Join({"Delta c_dur,red1 (posebne mjere) = ", Millimetres(n[0])});
        case Rule::Red2Term2023:
            return Join({"Delta c_dur,red2 = ", Millimetres(n[0])});
        case Rule::AbrasionTerm2023:
            return Join({"Delta c_dur,abr (habanje ", r.Habanje, ") = ", Signed(n[0]), " mm"});
        // A rule that is neither a Delta c term nor named in WordStep2023, such as a 2004 rule,
        // gives an empty line.
        default:
            return {};
    }
}

}  // namespace

std::string WordStep2023(const calc::TraceStep& step, const TRezultatProracuna& r) {
    const Numbers& n = step.n;
    switch (step.rule) {
        case Rule::Edition2023:
            return EditionLine(n, r);
        case Rule::NoEffect2023:
            // The record's BezUcinka text names what has no effect; the step carries no numbers.
            return Join({r.BezUcinka, kNoEffect});
        case Rule::X0CminDur2023:
            return Join({kX0, Millimetres(n[0])});
        case Rule::TableCminDur2023:
            return TableLine(n, r);
        case Rule::TermsSum2023:
            return SumLine(n);
        case Rule::DuctBond2023:
            return DuctLine(n, r);
        case Rule::TendonBond2023:
            return TendonLine(n, r);
        case Rule::BundleBond2023:
            return BundleLine(n);
        case Rule::BarBond2023:
            return Join({kBar, Millimetres(n[0])});
        case Rule::AggregateBond2023:
            return Join({kAggregate, Millimetres(n[0]), " > ", Millimetres(n[1]), ": c_min,b ",
                         Signed(n[2]), " mm = ", Millimetres(n[3])});
        case Rule::Cmin2023:
            return Join({kCmin, Millimetres(n[0]), kEq62});
        case Rule::QualityDeviation2023:
            return Join({kQuality, Millimetres(n[0])});
        case Rule::FoundationDeviation2023:
            return FoundationLine(n);
        case Rule::UnevenDeviation2023:
            // n[0] is the signed addition to Delta c_dev and n[1] the resulting deviation.
            return Join({kUneven, Signed(n[0]), " mm = ", Millimetres(n[1])});
        case Rule::Cnom2023:
            // The same equation as in the 2004 wording, with the clause reference appended after
            // the result.
            return Join({"c_nom = c_min + Delta c_dev = ", std::to_string(n[0]), " + ",
                         std::to_string(n[1]), " = ", Millimetres(n[2]), kEq61});
        case Rule::Links2023:
            return LinksLine(n);
        default:
            return TermLine(step.rule, n, r);
    }
}

}  // namespace report
