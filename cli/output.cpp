#include "cli/output.h"

#include <nlohmann/json.hpp>

#include "calc/cover_calculation.h"
#include "cli/record_json.h"
#include "text/encoding.h"
#include "text/line_list.h"

namespace cli {

std::string FormatPlain(const TRezultatProracuna& r) {
    std::string out = "Zaštitni sloj betona: c_nom = " + std::to_string(r.Cnom) + " mm\n";
    if (r.PromjerSpone > 0) {
        out +=
            "Zaštitni sloj do spona (za nacrt): c_nom = " + std::to_string(r.CnomSpone) + " mm\n";
    }
    if (r.Izdanje == calc::kEdition2023) {
        // The 2023 edition ties the cover to the exposure resistance class, not a strength class.
        out += "Izdanje: " + calc::EditionName(r.Izdanje) + ", razred otpornosti: " +
               (r.Erc.empty() ? std::string("-") : text::Cp1250ToUtf8(r.Erc)) +
               ", uporabni vijek " + std::to_string(r.VijekGodina) + " godina\n";
    } else {
        // The class the cover relies on: with the strength reduction, the class it requires.
        out += "Minimalni razred betona: " + text::Cp1250ToUtf8(r.PotrebniRazredBetona) + "\n";
    }
    out += text::Cp1250ToUtf8(r.Opis) + "\n\nPostupak proračuna:\n";
    text::LineList trace;
    trace.SetText(r.Postupak);
    for (const auto& line : trace.Lines()) {
        out += "  " + text::Cp1250ToUtf8(line) + "\n";
    }
    return out;
}

void AddRecordFields(nlohmann::ordered_json& j, const TRezultatProracuna& r) {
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
    j["RazredKonstrukcije"] = calc::StructuralClassName(r.RazredKonstrukcije);
    j["PotrebniRazredBetona"] = text::Cp1250ToUtf8(r.PotrebniRazredBetona);
    AddFurtherInputFields(j, r);
}

void AddFurtherInputFields(nlohmann::ordered_json& j, const TRezultatProracuna& r) {
    const std::pair<const char*, bool> flags[] = {{"Ploca", r.Ploca},
                                                  {"KontrolaKvalitete", r.KontrolaKvalitete},
                                                  {"NeravnaPovrsina", r.NeravnaPovrsina}};
    for (const auto& [name, used] : flags) {
        if (used) {
            j[name] = true;
        }
    }
    const std::pair<const char*, std::int32_t> numbers[] = {{"Snop", r.Snop},
                                                            {"Agregat", r.Agregat},
                                                            {"KabelA", r.KabelA},
                                                            {"KabelB", r.KabelB},
                                                            {"Natega", r.Natega}};
    for (const auto& [name, value] : numbers) {
        if (value != 0) {
            j[name] = value;
        }
    }
    if (r.Natega != 0) {
        j["PromjerNatege"] = r.PromjerNatege / 10.0;
    }
    if (r.ImaDcDur) {
        j["DcDurGama"] = r.DcDurGama;
        j["DcDurSt"] = r.DcDurSt;
        j["DcDurAdd"] = r.DcDurAdd;
    }
    if (!r.Habanje.empty()) {
        j["Habanje"] = text::Cp1250ToUtf8(r.Habanje);
        j["DodatakHabanja"] = r.DodatakHabanja;
    }
    if (r.PromjerSpone > 0) {
        j["PromjerSpone"] = r.PromjerSpone;
        j["CnomSpone"] = r.CnomSpone;
    }
    if (r.Parametri) {
        j["Parametri"] = r.Parametri->naziv;
    }
    AddEditionFields(j, r);
}

void AddEditionFields(nlohmann::ordered_json& j, const TRezultatProracuna& r) {
    if (r.Izdanje != calc::kEdition2023 && !r.Parametri) {
        return;
    }
    j["Izdanje"] = r.Izdanje;
    if (r.Izdanje != calc::kEdition2023) {
        return;
    }
    j["Erc"] = text::Cp1250ToUtf8(r.Erc);
    j["VijekGodina"] = r.VijekGodina;
    if (r.PoboljsanaIzvedba) {
        j["PoboljsanaIzvedba"] = true;
    }
    if (r.PosebneMjere) {
        j["PosebneMjere"] = true;
    }
    const std::pair<const char*, std::int32_t> terms[] = {
        {"DcMin30", r.DcMin30},     {"DcMinExc", r.DcMinExc},
        {"DcMinP", r.DcMinP},       {"DcDurRed1", r.DcDurRed1},
        {"DcDurRed2", r.DcDurRed2}, {"DcDurAbr", r.DcDurAbr},
        {"SumaDc", r.SumaDc},       {"DeltaCdevUkupno", r.DeltaCdevUkupno}};
    for (const auto& [name, value] : terms) {
        j[name] = value;
    }
    if (!r.BezUcinka.empty()) {
        j["BezUcinka"] = text::Cp1250ToUtf8(r.BezUcinka);
    }
}

std::string FormatJson(const TRezultatProracuna& r) {
    nlohmann::ordered_json j;
    AddRecordFields(j, r);
    return j.dump() + "\n";
}

std::string FormatPlain(const calc::GoverningCover& cover) {
    std::string out = FormatPlain(cover.record);
    if (cover.classes.size() > 1) {
        const auto at = out.find('\n', out.find('\n') + 1);
        out.insert(at + 1,
                   "Razredi izloženosti: " + text::Cp1250ToUtf8(JoinClasses(cover.classes)) +
                       "; mjerodavan " + text::Cp1250ToUtf8(cover.governing) + "\n");
    }
    return out;
}

std::string FormatJson(const calc::GoverningCover& cover) {
    nlohmann::ordered_json j;
    AddRecordFields(j, cover.record);
    if (cover.classes.size() > 1) {
        AddClassFields(j, cover.classes, cover.governing);
    }
    return j.dump() + "\n";
}

std::string JoinClasses(const std::vector<std::string>& classes) {
    std::string joined;
    for (const auto& code : classes) {
        joined += (joined.empty() ? "" : ", ") + code;
    }
    return joined;
}

void AddClassFields(nlohmann::ordered_json& j, const std::vector<std::string>& classes,
                    const std::string& governing) {
    auto list = nlohmann::ordered_json::array();
    for (const auto& code : classes) {
        list.push_back(text::Cp1250ToUtf8(code));
    }
    j["Razredi"] = std::move(list);
    j["MjerodavniRazred"] = text::Cp1250ToUtf8(governing);
}

}  // namespace cli
