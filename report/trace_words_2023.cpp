// The Croatian lines of the trace steps of EN 1992-1-1:2023 (clause 6.5), each with its clause
// or table cell.
#include <array>
#include <cstdint>
#include <string>

#include "calc/cover_calculation.h"
#include "calc/erc.h"
#include "calc/lengths.h"
#include "calc/step_text.h"
#include "report/trace_words.h"
#include "text/literal.h"

namespace report {
namespace {

using namespace text::literals;
using calc::Millimetres;
using calc::Rule;
using calc::Signed;
using Numbers = std::array<std::int32_t, 6>;

std::string EditionLine(const Numbers& n, const TRezultatProracuna& r) {
    std::string line = "Izdanje EN 1992-1-1:2023 (poglavlje 6.5), uporabni vijek ";
    line += std::to_string(n[0]);
    line += " godina";
    if (!r.Erc.empty()) {
        line += ", razred otpornosti ";
        line += r.Erc;
    }
    return line;
}

std::string TableLine(const Numbers& n, const TRezultatProracuna& r) {
    const bool chlorides = n[0] == 64;
    std::string line = chlorides ? "c_min,dur (tablica 6.4, " : "c_min,dur (tablica 6.3, ";
    line += r.Razred;
    line += ", ";
    line += calc::ErcName(chlorides ? "XRDS" : "XRC", n[1]);
    line += ", ";
    line += std::to_string(n[2]);
    line += " godina) = ";
    line += Millimetres(n[3]);
    return line;
}

// "label" followed by a signed length: "… = +10 mm".
std::string SignedTerm(std::string_view label, std::int32_t value) {
    return std::string(label).append(Signed(value)).append(" mm");
}

std::string SumLine(const Numbers& n) {
    std::string line("c_min,dur + suma Delta c (čl. 6.5.2.2) = "_w);
    line += std::to_string(n[0]);
    line += n[1] < 0 ? " - " : " + ";
    line += std::to_string(n[1] < 0 ? -n[1] : n[1]);
    line += " = ";
    line += Millimetres(n[2]);
    return line;
}

std::string DuctLine(const Numbers& n, const TRezultatProracuna& r) {
    std::string line("c_min,b (zaštitna cijev "_w);
    line += calc::DuctText(r);
    line += ", čl. 6.5.2.3) = "_w;
    line += Millimetres(n[0]);
    if (n[1] != n[0]) {
        line += ", najviše "_w;
        line += Millimetres(n[1]);
    }
    return line;
}

std::string TendonLine(const Numbers& n, const TRezultatProracuna& r) {
    std::string line("c_min,b (prethodno napeta natega, "_w);
    line += calc::TendonKindName(r.Natega);
    line += ", čl. 6.5.2.3) = "_w;
    line += calc::HundredthsText(n[0]);
    line += " x ";
    line += calc::TenthsText(n[1]);
    line += " = ";
    line += calc::HundredthsText(n[2]);
    line += " -> ";
    line += Millimetres(n[3]);
    return line;
}

std::string BundleLine(const Numbers& n) {
    std::string line("c_min,b (snop od "_w);
    line += std::to_string(n[0]);
    line += " šipke, čl. 6.5.2.3) = "_w;
    line += std::to_string(n[1]);
    line += " x korijen(";
    line += std::to_string(n[0]);
    line += "), zaokruženo naviše = "_w;
    line += Millimetres(n[2]);
    return line;
}

std::string AggregateLine(const Numbers& n) {
    std::string line("Najveće zrno agregata "_w);
    line += Millimetres(n[0]);
    line += " > ";
    line += Millimetres(n[1]);
    line += ": c_min,b ";
    line += Signed(n[2]);
    line += " mm = ";
    line += Millimetres(n[3]);
    return line;
}

std::string FoundationLine(const Numbers& n) {
    std::string line(n[0] == 1 ? "Betoniranje na podložni beton"_w
                               : "Betoniranje izravno na tlo"_w);
    line += " (tablica 6.7): Delta c_dev >= ";
    line += Millimetres(n[1]);
    line += " -> Delta c_dev = ";
    line += Millimetres(n[2]);
    return line;
}

std::string CnomLine(const Numbers& n) {
    std::string line = "c_nom = c_min + Delta c_dev = ";
    line += std::to_string(n[0]);
    line += " + ";
    line += std::to_string(n[1]);
    line += " = ";
    line += Millimetres(n[2]);
    line += " (čl. 6.5.1, izraz (6.1))"_w;
    return line;
}

std::string LinksLine(const Numbers& n) {
    std::string line = "Spone promjera ";
    line += Millimetres(n[0]);
    line += ": c_min,b = ";
    line += Millimetres(n[1]);
    line += ", c_min,dur + suma Delta c = ";
    line += Millimetres(n[2]);
    line += " -> c_min = ";
    line += Millimetres(n[3]);
    line += ", c_nom = ";
    line += Millimetres(n[4]);
    return line;
}

// The lines of the Delta c terms and the other steps made of one label and one length.
std::string TermLine(Rule rule, const Numbers& n, const TRezultatProracuna& r) {
    switch (rule) {
        case Rule::LifeTerm2023:
            return "Delta c_min,30 (uporabni vijek 30 godina) = " + Millimetres(n[0]);
        case Rule::ExecutionTerm2023:
            return std::string("Delta c_min,exc (poboljšana ugradnja ili njega betona) = "_w)
                .append(Millimetres(n[0]));
        case Rule::PrestressTerm2023:
            return SignedTerm("Delta c_min,p (čelik za prednapinjanje) = "_w, n[0]);
        case Rule::SpecialMeasuresTerm2023:
            return "Delta c_dur,red1 (posebne mjere) = " + Millimetres(n[0]);
        case Rule::Red2Term2023:
            return "Delta c_dur,red2 = " + Millimetres(n[0]);
        case Rule::AbrasionTerm2023:
            return SignedTerm("Delta c_dur,abr (habanje " + r.Habanje + ") = ", n[0]);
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
            return r.BezUcinka + std::string(": nema učinka u izdanju 2023"_w);
        case Rule::X0CminDur2023:
            return std::string("c_min,dur za X0 (čl. 6.5.2.2) = "_w).append(Millimetres(n[0]));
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
            return std::string("c_min,b (pojedinačna šipka, čl. 6.5.2.3) = promjer = "_w)
                .append(Millimetres(n[0]));
        case Rule::AggregateBond2023:
            return AggregateLine(n);
        case Rule::Cmin2023:
            return std::string("c_min = max(c_min,b; c_min,dur + suma Delta c; 10 mm) = "_w)
                .append(Millimetres(n[0]))
                .append(" (čl. 6.5.2.1, izraz (6.2))"_w);
        case Rule::QualityDeviation2023:
            return std::string("Sustav osiguranja kvalitete (tablica 6.7): Delta c_dev = "_w)
                .append(Millimetres(n[0]));
        case Rule::FoundationDeviation2023:
            return FoundationLine(n);
        case Rule::UnevenDeviation2023:
            return SignedTerm("Neravna površina (tablica 6.7): Delta c_dev "_w, n[0])
                .append(" = ")
                .append(Millimetres(n[1]));
        case Rule::Cnom2023:
            return CnomLine(n);
        case Rule::Links2023:
            return LinksLine(n);
        default:
            return TermLine(step.rule, n, r);
    }
}

}  // namespace report
