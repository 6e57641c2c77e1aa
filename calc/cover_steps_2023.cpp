// The cover after EN 1992-1-1:2023, clause 6.5: c_min,dur from the exposure resistance class
// (Tables 6.3 and 6.4) and the design service life, the Delta c terms of 6.5.2.2, c_min,b of
// 6.5.2.3, c_min of Eq. (6.2), Delta c_dev of Table 6.7 and c_nom of Eq. (6.1), each step traced
// in Croatian with its clause and table cell.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "calc/cover_calculation.h"
#include "calc/erc.h"
#include "calc/lengths.h"
#include "calc/step_text.h"
#include "text/line_list.h"
#include "text/literal.h"
#include "text/trim.h"

namespace calc {

namespace {

using namespace text::literals;

constexpr std::int32_t kAbsoluteMinimum = 10;  // Eq. (6.2)

bool IsChlorideClass(std::string_view code) {
    return code.size() == 3 && (code[1] == 'D' || code[1] == 'S');
}

// The column of Tables 6.3 and 6.4 a life reads: 100 years, else 50 (30 years with Delta c_min,30).
std::int32_t TableColumn(const TRezultatProracuna& r) {
    return r.VijekGodina == 100 ? 100 : 50;
}

const ErcRow* TableRow(const DesignParameters& p, const std::string& code, std::int32_t column) {
    const Values2023& v = p.v2023;
    const auto& table = IsChlorideClass(code)
                            ? (column == 100 ? v.tablica64Vijek100 : v.tablica64Vijek50)
                            : (column == 100 ? v.tablica63Vijek100 : v.tablica63Vijek50);
    const auto it = table.find(code);
    return it == table.end() ? nullptr : &it->second;
}

// The ERC the class reads (XRC for XC, XRDS for XD/XS) in tenths, and its name.
std::optional<std::int32_t> ErcOf(const TRezultatProracuna& r) {
    const auto erc = ParseExposureResistance(r.Erc);
    if (!erc) {
        return std::nullopt;
    }
    return IsChlorideClass(r.Razred) ? erc->xrds : erc->xrc;
}

std::string_view ErcKind(const std::string& code) {
    return IsChlorideClass(code) ? "XRDS" : "XRC";
}

template <typename Tenths>
std::size_t IndexOf(const Tenths& values, std::int32_t tenths) {
    return static_cast<std::size_t>(std::find(values.begin(), values.end(), tenths) -
                                    values.begin());
}

// The cell of the record's class, ERC and life; absent for a "–" cell.
std::optional<std::int32_t> TableCell(const TRezultatProracuna& r, const DesignParameters& p) {
    const ErcRow* row = TableRow(p, r.Razred, TableColumn(r));
    const auto tenths = ErcOf(r);
    if (row == nullptr || !tenths) {
        return std::nullopt;
    }
    const std::size_t i =
        IsChlorideClass(r.Razred) ? IndexOf(kXrdsTenths, *tenths) : IndexOf(kXrcTenths, *tenths);
    return i < row->size() ? (*row)[i] : std::nullopt;
}

// The weakest ERC (the highest number) whose cell in the row is not "–"; empty when none.
std::string WeakestAllowed(const ErcRow* row, bool chlorides) {
    if (row == nullptr) {
        return {};
    }
    std::string name;
    for (std::size_t i = 0; i < row->size(); ++i) {
        if ((*row)[i]) {
            name = ErcName(chlorides ? "XRDS" : "XRC",
                           chlorides ? kXrdsTenths.at(i) : kXrcTenths.at(i));
        }
    }
    return name;
}

bool UsesPrestressingSteel(const TRezultatProracuna& r) {
    return r.JePrednapeti || r.KabelA > 0 || r.Natega > 0;
}

const std::optional<std::int32_t>& TendonFactor(const TRezultatProracuna& r,
                                                const DesignParameters& p) {
    return r.Natega == 3 ? p.v2023.nategaProfilirana : p.v2023.nategaUzeZica;
}

bool LargeAggregate(const TRezultatProracuna& r, const DesignParameters& p) {
    return r.Agregat > p.agregatGranica;
}

std::string JoinNames(const std::vector<std::string>& names) {
    std::string joined;
    for (const auto& name : names) {
        joined += (joined.empty() ? "" : ", ") + name;
    }
    return joined;
}

// The Delta c terms of 6.5.2.2 in the record, each with its trace line when it applies; true
// when any applies.
bool WorkOutTerms(TRezultatProracuna& r, const DesignParameters& p, text::LineList& trace) {
    const Values2023& v = p.v2023;
    r.DcMin30 = r.VijekGodina == 30 ? v.dcMin30 : 0;
    r.DcMinExc = r.PoboljsanaIzvedba ? v.dcMinExc : 0;
    r.DcMinP = UsesPrestressingSteel(r) ? v.dcMinP : 0;
    r.DcDurRed1 = r.PosebneMjere ? v.dcDurRed1 : 0;
    r.DcDurRed2 = v.dcDurRed2;
    r.DcDurAbr = r.DodatakHabanja;
    const std::pair<bool, std::string> lines[] = {
        {r.VijekGodina == 30,
         "Delta c_min,30 (uporabni vijek 30 godina) = " + Millimetres(r.DcMin30)},
        {r.PoboljsanaIzvedba,
         std::string("Delta c_min,exc (poboljšana ugradnja ili njega betona) = "_w) +
             Millimetres(r.DcMinExc)},
        {UsesPrestressingSteel(r),
         std::string("Delta c_min,p (čelik za prednapinjanje) = "_w) + Signed(r.DcMinP) + " mm"},
        {r.PosebneMjere, "Delta c_dur,red1 (posebne mjere) = " + Millimetres(r.DcDurRed1)},
        {r.DcDurRed2 != 0, "Delta c_dur,red2 = " + Millimetres(r.DcDurRed2)},
        {!r.Habanje.empty(),
         "Delta c_dur,abr (habanje " + r.Habanje + ") = " + Signed(r.DcDurAbr) + " mm"},
    };
    bool any = false;
    for (const auto& [applies, line] : lines) {
        if (applies) {
            trace.Add(line);
            any = true;
        }
    }
    r.SumaDc = r.DcMin30 + r.DcMinExc + r.DcMinP + r.DcDurRed1 + r.DcDurRed2 + r.DcDurAbr;
    return any;
}

// c_min,b of 6.5.2.3 for the main steel, with its trace line; the set's rules for a duct, a
// tendon and a large aggregate are defined (Check2023).
std::int32_t BondCover(const TRezultatProracuna& r, const DesignParameters& p,
                       text::LineList& trace) {
    std::int32_t value = r.Promjer;
    if (r.KabelA > 0) {
        const std::int32_t uncapped = DuctBondValue(r);
        value = std::min(uncapped, *p.v2023.kabelGranica);
        trace.Add(
            std::string("c_min,b (zaštitna cijev "_w) + DuctText(r) +
            std::string(", čl. 6.5.2.3) = "_w) + Millimetres(uncapped) +
            (value != uncapped ? std::string(", najviše "_w) + Millimetres(value) : std::string()));
    } else if (r.Natega > 0) {
        const std::int32_t factor = *TendonFactor(r, p);
        const std::int32_t hundredths = factor * r.PromjerNatege / 10;
        value = CeilDiv(hundredths, 100);
        trace.Add(std::string("c_min,b (prethodno napeta natega, "_w) +
                  std::string(TendonKindName(r.Natega)) + std::string(", čl. 6.5.2.3) = "_w) +
                  HundredthsText(factor) + " x " + TenthsText(r.PromjerNatege) + " = " +
                  HundredthsText(hundredths) + std::string(" -> "_w) + Millimetres(value));
    } else if (r.Snop > 0) {
        value = BundleDiameter(r.Promjer, r.Snop);
        trace.Add(std::string("c_min,b (snop od "_w) + std::to_string(r.Snop) +
                  std::string(" šipke, čl. 6.5.2.3) = "_w) + std::to_string(r.Promjer) +
                  " x korijen(" + std::to_string(r.Snop) +
                  std::string("), zaokruženo naviše = "_w) + Millimetres(value));
    } else {
        trace.Add(std::string("c_min,b (pojedinačna šipka, čl. 6.5.2.3) = promjer = "_w) +
                  Millimetres(value));
    }
    if (LargeAggregate(r, p)) {
        value += *p.v2023.agregatDodatak;
        trace.Add(std::string("Najveće zrno agregata "_w) + Millimetres(r.Agregat) + " > " +
                  Millimetres(p.agregatGranica) + ": c_min,b " + Signed(*p.v2023.agregatDodatak) +
                  " mm = " + Millimetres(value));
    }
    return value;
}

// Delta c_dev of Table 6.7: the given value, at most the quality-assurance value with one, at
// least the foundation value, plus the uneven-surface addition.
std::int32_t DeviationAllowance(const TRezultatProracuna& r, const DesignParameters& p,
                                text::LineList& trace) {
    std::int32_t dev = r.DeltaCdev;
    if (r.KontrolaKvalitete && dev > p.v2023.dcDevKontrola) {
        dev = p.v2023.dcDevKontrola;
        trace.Add(std::string("Sustav osiguranja kvalitete (tablica 6.7): Delta c_dev = "_w) +
                  Millimetres(dev));
    }
    if (r.NacinTemelja != 0) {
        const std::int32_t k = r.NacinTemelja == 1 ? p.kPodloga : p.kTlo;
        dev = std::max(dev, k);
        trace.Add(std::string(r.NacinTemelja == 1 ? "Betoniranje na podložni beton"_w
                                                  : "Betoniranje izravno na tlo"_w) +
                  " (tablica 6.7): Delta c_dev >= " + Millimetres(k) +
                  " -> Delta c_dev = " + Millimetres(dev));
    }
    if (r.NeravnaPovrsina) {
        dev += p.neravnaPovrsina;
        trace.Add(std::string("Neravna površina (tablica 6.7): Delta c_dev "_w) +
                  Signed(p.neravnaPovrsina) + " mm = " + Millimetres(dev));
    }
    return dev;
}

void WorkOutLinks(TRezultatProracuna& r, const DesignParameters& p, std::int32_t durability,
                  text::LineList& trace) {
    const std::int32_t cminB =
        r.PromjerSpone + (LargeAggregate(r, p) ? *p.v2023.agregatDodatak : 0);
    const std::int32_t cmin = std::max({cminB, durability, kAbsoluteMinimum});
    const std::int32_t cnom = cmin + r.DeltaCdevUkupno;
    trace.Add("Spone promjera " + Millimetres(r.PromjerSpone) + ": c_min,b = " +
              Millimetres(cminB) + ", c_min,dur + suma Delta c = " + Millimetres(durability) +
              std::string(" -> c_min = "_w) + Millimetres(cmin) + ", c_nom = " + Millimetres(cnom));
    SetDrawingLinkCover(r, cnom, trace);
}

}  // namespace

std::optional<Failure> Read2023Inputs(const CoverInputs& in, TRezultatProracuna& r) {
    const auto erc = ParseExposureResistance(in.ercText);
    if (!erc) {
        return Failure{
            .input = Input::Erc, .reason = Reason::BadForm, .text = text::TrimControl(in.ercText)};
    }
    r.Izdanje = kEdition2023;
    r.Erc = ErcText(*erc);
    r.VijekGodina = in.serviceLife.value_or(in.life100 ? 100 : 50);
    r.Vijek100 = r.VijekGodina == 100;
    r.PoboljsanaIzvedba = in.improvedExecution;
    r.PosebneMjere = in.dcDurRed1;
    std::vector<std::string> ignored;
    if (in.slab) {
        ignored.emplace_back("geometrija ploče"_w);
    }
    if (in.strengthReduction) {
        ignored.emplace_back("smanjenje razreda konstrukcije za razred čvrstoće (tablica 4.3N)"_w);
    }
    for (const auto& [given, name] : {std::pair{in.dcDurGamma.has_value(), "Delta c_dur,gama"},
                                      {in.dcDurSt.has_value(), "Delta c_dur,st"},
                                      {in.dcDurAdd.has_value(), "Delta c_dur,add"}}) {
        if (given) {
            ignored.emplace_back(name);
        }
    }
    r.BezUcinka = JoinNames(ignored);
    r.Ploca = false;
    r.SmanjenjeRazreda = false;
    r.RazredCvrstoce.clear();
    r.MinRazredBetona.clear();
    r.ImaDcDur = false;
    r.DcDurGama = 0;
    r.DcDurSt = 0;
    r.DcDurAdd = 0;
    return std::nullopt;
}

std::optional<Failure> Check2023(const TRezultatProracuna& r) {
    const DesignParameters& p = ParametersOf(r.Parametri);
    const std::string& code = r.Razred;
    if (code.starts_with("XF")) {
        return Failure{.input = Input::Class, .reason = Reason::NoDurability2023, .text = code};
    }
    if (code != "X0") {
        const bool chlorides = IsChlorideClass(code);
        const auto tenths = ErcOf(r);
        if (!tenths) {
            return Failure{.input = Input::Erc,
                           .reason = Reason::MissingErc,
                           .text = code,
                           .chlorides = chlorides};
        }
        if (!TableCell(r, p)) {
            return Failure{.input = Input::Erc,
                           .reason = Reason::ForbiddenErc,
                           .text = code,
                           .chlorides = chlorides,
                           .erc = ErcName(ErcKind(code), *tenths),
                           .years = TableColumn(r),
                           .weakest = WeakestAllowed(TableRow(p, code, TableColumn(r)), chlorides)};
        }
    }
    Failure undefined{.input = Input::SetKey, .reason = Reason::UndefinedRule, .setName = p.naziv};
    if (r.KabelA > 0 && !p.v2023.kabelGranica) {
        undefined.key = "kabel_granica";
        undefined.subject = Input::Duct;
        return undefined;
    }
    if (r.Natega > 0 && !TendonFactor(r, p)) {
        undefined.key = r.Natega == 3 ? "natega_profilirana" : "natega_uze_zica";
        undefined.subject = Input::TendonDiameter;
        undefined.tendon = r.Natega;
        return undefined;
    }
    if (LargeAggregate(r, p) && !p.v2023.agregatDodatak) {
        undefined.key = "agregat_dodatak";
        undefined.subject = Input::Aggregate;
        undefined.limit = p.agregatGranica;
        return undefined;
    }
    return std::nullopt;
}

void WorkOutCover2023(TRezultatProracuna& r) {
    const DesignParameters& p = ParametersOf(r.Parametri);
    text::LineList trace;
    trace.Add(std::string("Izdanje EN 1992-1-1:2023 (poglavlje 6.5), uporabni vijek ") +
              std::to_string(r.VijekGodina) + " godina" +
              (r.Erc.empty() ? std::string() : ", razred otpornosti " + r.Erc));
    if (!r.BezUcinka.empty()) {
        trace.Add(r.BezUcinka + std::string(": nema učinka u izdanju 2023"_w));
    }
    if (r.Razred == "X0") {
        r.CminDur = p.v2023.x0CminDur;
        trace.Add(std::string("c_min,dur za X0 (čl. 6.5.2.2) = "_w) + Millimetres(r.CminDur));
    } else {
        r.CminDur = TableCell(r, p).value_or(0);
        trace.Add(std::string("c_min,dur (tablica ") +
                  (IsChlorideClass(r.Razred) ? "6.4, " : "6.3, ") + r.Razred + ", " +
                  ErcName(ErcKind(r.Razred), *ErcOf(r)) + ", " + std::to_string(TableColumn(r)) +
                  " godina) = " + Millimetres(r.CminDur));
    }
    r.CminDurOsnovni = r.CminDur;
    r.RazredKonstrukcije = 0;
    const bool terms = WorkOutTerms(r, p, trace);
    const std::int32_t durability = r.CminDur + r.SumaDc;
    if (terms) {
        trace.Add(std::string("c_min,dur + suma Delta c (čl. 6.5.2.2) = "_w) +
                  std::to_string(r.CminDur) + (r.SumaDc < 0 ? " - " : " + ") +
                  std::to_string(r.SumaDc < 0 ? -r.SumaDc : r.SumaDc) + " = " +
                  Millimetres(durability));
    }
    r.CminB = BondCover(r, p, trace);
    r.Cmin = std::max({r.CminB, durability, kAbsoluteMinimum});
    trace.Add(std::string("c_min = max(c_min,b; c_min,dur + suma Delta c; 10 mm) = "_w) +
              Millimetres(r.Cmin) + std::string(" (čl. 6.5.2.1, izraz (6.2))"_w));
    r.DeltaCdevUkupno = DeviationAllowance(r, p, trace);
    r.Cnom = r.Cmin + r.DeltaCdevUkupno;
    trace.Add("c_nom = c_min + Delta c_dev = " + std::to_string(r.Cmin) + " + " +
              std::to_string(r.DeltaCdevUkupno) + " = " + Millimetres(r.Cnom) +
              std::string(" (čl. 6.5.1, izraz (6.1))"_w));
    if (r.PromjerSpone > 0) {
        WorkOutLinks(r, p, durability, trace);
    }
    r.PotrebniRazredBetona.clear();
    r.Postupak = trace.Text();
}

}  // namespace calc
