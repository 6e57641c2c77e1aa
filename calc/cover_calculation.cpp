#include "calc/cover_calculation.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "calc/exposure_tables.h"
#include "calc/lengths.h"
#include "calc/messages.h"
#include "text/int_convert.h"
#include "text/line_list.h"
#include "text/literal.h"
#include "text/trim.h"

namespace calc {

namespace messages {

std::string ClassNotInTable(std::string_view code) {
    std::string m = "Za razred ";
    m += code;
    m += " EN 1992-1-1 (tablica 4.4N) ne daje c_min,dur.\r\n";
    m += "Za XA razrede zaštitni sloj odredite prema projektu (EN 206),\r\n"_w;
    m += "a XF razrede kombinirajte s pripadnim XC/XD razredom.";
    return m;
}

}  // namespace messages

using namespace text::literals;

// Steps 15 to 25 of clause 4.4.1: c_min,dur with its adjustments (Table 4.4N, 4.5N,
// Table 4.3N), c_min,b, c_min, the foundation rule of 4.4.1.3(4) and c_nom, with the trace.
void WorkOutCover(TRezultatProracuna& r) {
    text::LineList trace;
    r.CminDur = r.CminDurOsnovni;
    trace.Add("Osnovni c_min,dur za " + r.Razred +
              " (razred konstrukcije S4, tablica 4.4N) = " + Millimetres(r.CminDurOsnovni));
    if (r.Vijek100) {
        r.CminDur += 10;
        trace.Add("Uporabni vijek 100 godina: +2 razreda konstrukcije = +10 mm");
    }
    if (r.SmanjenjeRazreda) {
        r.CminDur -= 5;
        trace.Add(std::string("Razred čvrstoće >= "_w) + r.RazredCvrstoce +
                  ": -1 razred konstrukcije = -5 mm");
    }
    // Structural class S1 is the floor of Table 4.4N: no c_min,dur below 10 mm.
    r.CminDur = std::max(r.CminDur, 10);
    if (r.JePrednapeti && r.Razred != "X0") {
        r.CminDur += 10;
        trace.Add(std::string("Čelik za prednapinjanje (tablica 4.5N): +10 mm"_w));
    }
    trace.Add("c_min,dur = " + Millimetres(r.CminDur));
    r.CminB = r.Promjer;
    trace.Add(std::string("c_min,b (prionjivost, pojedinačna šipka) = promjer = "_w) +
              Millimetres(r.CminB));
    r.Cmin = std::max(std::max(r.CminB, r.CminDur), 10);
    trace.Add("c_min = max(c_min,b; c_min,dur; 10 mm) = " + Millimetres(r.Cmin));
    if (r.NacinTemelja == 1) {
        r.Cmin = std::max(r.Cmin, 40);
        trace.Add(
            std::string(
                "Betoniranje na podložni beton (čl. 4.4.1.3(4)): c_min >= 40 mm -> c_min = "_w) +
            Millimetres(r.Cmin));
    } else if (r.NacinTemelja == 2) {
        r.Cmin = std::max(r.Cmin, 75);
        trace.Add(std::string(
                      "Betoniranje izravno na tlo (čl. 4.4.1.3(4)): c_min >= 75 mm -> c_min = "_w) +
                  Millimetres(r.Cmin));
    }
    r.Cnom = r.Cmin + r.DeltaCdev;
    trace.Add("c_nom = c_min + Delta c_dev = " + std::to_string(r.Cmin) + " + " +
              std::to_string(r.DeltaCdev) + " = " + Millimetres(r.Cnom));
    r.Postupak = trace.Text();
}

std::optional<std::string> CalculateCover(const CoverInputs& in, TRezultatProracuna& r) {
    // Both conversions come before any range test.
    const auto diameter = text::ParseInt32(text::TrimControl(in.diameterText));
    if (!diameter) {
        return std::string(messages::kBadNumbers);
    }
    r.Promjer = *diameter;
    const auto deltaCdev = text::ParseInt32(text::TrimControl(in.deltaCdevText));
    if (!deltaCdev) {
        return std::string(messages::kBadNumbers);
    }
    r.DeltaCdev = *deltaCdev;
    if (r.Promjer < 6 || r.Promjer > 50) {
        return std::string(messages::kDiameterRange);
    }
    if (r.DeltaCdev < 0 || r.DeltaCdev > 20) {
        return std::string(messages::kDeltaCdevRange);
    }
    if (!in.classChosen) {
        return std::string(messages::kNoClass);
    }
    r.Razred = NormalizeExposureClass(in.classText);
    if (!GetCminDur(r.Razred, r.CminDurOsnovni)) {
        return messages::ClassNotInTable(r.Razred);
    }
    r.Opis = GetExposureDescription(r.Razred);
    r.Vijek100 = in.life100;
    r.RazredCvrstoce = GetReductionClass(r.Razred);
    r.SmanjenjeRazreda = in.strengthReduction && !r.RazredCvrstoce.empty();
    r.JePrednapeti = in.prestressed;
    r.NacinTemelja = 0;
    if (in.castOnBlinding) {
        r.NacinTemelja = 1;
    }
    // Cast directly on soil is tested last and wins when both are set.
    if (in.castOnSoil) {
        r.NacinTemelja = 2;
    }
    r.MinRazredBetona = GetMinConcreteClass(r.Razred);
    WorkOutCover(r);
    return std::nullopt;
}

}  // namespace calc

namespace calc {

std::string TenthsText(std::int32_t tenths) {
    std::string t = std::to_string(tenths / 10);
    if (tenths % 10 != 0) {
        t += "," + std::to_string(tenths % 10);
    }
    return t;
}

}  // namespace calc
