#include "cli/output.h"

#include <nlohmann/json.hpp>

#include "text/encoding.h"
#include "text/line_list.h"

namespace cli {

std::string FormatPlain(const TRezultatProracuna& r) {
    std::string out = "Zaštitni sloj betona: c_nom = " + std::to_string(r.Cnom) + " mm\n";
    out += "Minimalni razred betona: " + text::Cp1250ToUtf8(r.MinRazredBetona) + "\n";
    out += text::Cp1250ToUtf8(r.Opis) + "\n\nPostupak proračuna:\n";
    text::LineList trace;
    trace.SetText(r.Postupak);
    for (const auto& line : trace.Lines()) {
        out += "  " + text::Cp1250ToUtf8(line) + "\n";
    }
    return out;
}

std::string FormatJson(const TRezultatProracuna& r) {
    nlohmann::ordered_json j;
    j["Razred"] = text::Cp1250ToUtf8(r.Razred);
    j["Opis"] = text::Cp1250ToUtf8(r.Opis);
    j["Promjer"] = r.Promjer;
    j["DeltaCdev"] = r.DeltaCdev;
    j["Vijek100"] = r.Vijek100;
    j["SmanjenjeRazreda"] = r.SmanjenjeRazreda;
    j["RazredCvrstoce"] = text::Cp1250ToUtf8(r.RazredCvrstoce);
    j["JePrednapeti"] = r.JePrednapeti;
    j["NacinTemelja"] = r.NacinTemelja;
    j["CminDurOsnovni"] = r.CminDurOsnovni;
    j["CminDur"] = r.CminDur;
    j["CminB"] = r.CminB;
    j["Cmin"] = r.Cmin;
    j["Cnom"] = r.Cnom;
    j["MinRazredBetona"] = text::Cp1250ToUtf8(r.MinRazredBetona);
    j["Postupak"] = text::Cp1250ToUtf8(r.Postupak);
    return j.dump() + "\n";
}

}  // namespace cli
