// The cover after EN 1992-1-1:2023, clause 6.5: c_min,dur from the exposure resistance class
// (Tables 6.3 and 6.4) and the design service life, the Delta c terms of 6.5.2.2, c_min,b of
// 6.5.2.3, c_min of Eq. (6.2), Delta c_dev of Table 6.7 and c_nom of Eq. (6.1), each step
// recorded with its numbers (report/ words it with its clause and table cell).
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "calc/cover_calculation.h"
#include "calc/erc.h"
#include "calc/step_text.h"
#include "text/literal.h"
#include "text/trim.h"

namespace calc {

namespace {

using namespace text::literals;

// Lower bound in the max that forms c_min, for the main steel and the links alike, so a thin bar
// with a small c_min,dur still gets 10 mm.
constexpr std::int32_t kAbsoluteMinimum = 10;  // Eq. (6.2)

// A three-character code whose middle letter is D or S (e.g. "XD2", "XS1") counts as chloride and
// reads Table 6.4 and the XRDS value. Every other code, such as "XC3" or the two-letter "X0",
// reads Table 6.3 and XRC.
bool IsChlorideClass(std::string_view code) {
    return code.size() == 3 && (code[1] == 'D' || code[1] == 'S');
}

// The column of Tables 6.3 and 6.4 a life reads: 100 years, else 50 (30 years with Delta c_min,30).
std::int32_t TableColumn(const TRezultatProracuna& r) {
    // Every life other than 100 reads the 50-year column, 30 included. The 30-year reduction
    // enters only as DcMin30 in WorkOutTerms.
    return r.VijekGodina == 100 ? 100 : 50;
}

// Chooses one of four maps by table (chloride or not) and column. Returns a pointer into the
// parameter set, usable while p lives, or null when the class has no row there.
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
    // An ERC text that does not parse gives no value. The caller decides whether that is a missing
    // input (Check2023) or cannot happen (WorkOutCover2023 dereferences it after the check).
    const auto erc = ParseExposureResistance(r.Erc);
    if (!erc) {
        return std::nullopt;
    }
    return IsChlorideClass(r.Razred) ? erc->xrds : erc->xrc;
}

std::string_view ErcKind(const std::string& code) {
    return IsChlorideClass(code) ? "XRDS" : "XRC";
}

// Returns values.size() when tenths is not in the list, an index past the end that TableCell's
// size check turns into an absent cell.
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
    // The cells are optional themselves, so both an index past the row and a "–" cell come back
    // empty.
    return i < row->size() ? (*row)[i] : std::nullopt;
}

// The weakest ERC (the highest number) whose cell in the row is not "–"; empty when none.
std::string WeakestAllowed(const ErcRow* row, bool chlorides) {
    if (row == nullptr) {
        return {};
    }
    // Each non-empty cell overwrites name, so the last allowed cell in row order is the one
    // reported.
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

// Returns the set's optional by reference; it is empty when the set leaves the factor undefined.
// Natega 3 takes the indented factor, any other value the strand/wire one.
const std::optional<std::int32_t>& TendonFactor(const TRezultatProracuna& r,
                                                const DesignParameters& p) {
    return r.Natega == 3 ? p.v2023.nategaProfilirana : p.v2023.nategaUzeZica;
}

// The comparison is strict: an aggregate exactly at the limit gets no addition.
bool LargeAggregate(const TRezultatProracuna& r, const DesignParameters& p) {
    return r.Agregat > p.agregatGranica;
}

// The separator goes only between names, so one name stands alone and an empty list gives an empty
// string.
std::string JoinNames(const std::vector<std::string>& names) {
    std::string joined;
    for (const auto& name : names) {
        joined += (joined.empty() ? "" : ", ") + name;
    }
    return joined;
}

// The Delta c terms of 6.5.2.2 in the record, each with its step when it applies; true when
// any applies.
bool WorkOutTerms(TRezultatProracuna& r, const DesignParameters& p, Trace& steps) {
    // Every term is written into the record, zero when its condition is off, so values from an
    // earlier run of the same record cannot linger. DcDurRed2 comes from the set unconditionally,
    // and the abrasion term from DodatakHabanja.
    const Values2023& v = p.v2023;
    r.DcMin30 = r.VijekGodina == 30 ? v.dcMin30 : 0;
    r.DcMinExc = r.PoboljsanaIzvedba ? v.dcMinExc : 0;
    r.DcMinP = UsesPrestressingSteel(r) ? v.dcMinP : 0;
    r.DcDurRed1 = r.PosebneMjere ? v.dcDurRed1 : 0;
    r.DcDurRed2 = v.dcDurRed2;
    r.DcDurAbr = r.DodatakHabanja;
    // The array order fixes the order of the trace steps. A term's step appears only when its flag
    // holds, even though its value is summed below either way.
    const std::pair<bool, TraceStep> terms[] = {
        {r.VijekGodina == 30, {.rule = Rule::LifeTerm2023, .n = {r.DcMin30}}},
        {r.PoboljsanaIzvedba, {.rule = Rule::ExecutionTerm2023, .n = {r.DcMinExc}}},
        {UsesPrestressingSteel(r), {.rule = Rule::PrestressTerm2023, .n = {r.DcMinP}}},
        {r.PosebneMjere, {.rule = Rule::SpecialMeasuresTerm2023, .n = {r.DcDurRed1}}},
        {r.DcDurRed2 != 0, {.rule = Rule::Red2Term2023, .n = {r.DcDurRed2}}},
        {!r.Habanje.empty(), {.rule = Rule::AbrasionTerm2023, .n = {r.DcDurAbr}}},
    };
    bool any = false;
    for (const auto& [applies, step] : terms) {
        if (applies) {
            steps.push_back(step);
            any = true;
        }
    }
    // Example: a prestressed member with an abrasion addition of 5, a DcMinP of 10 and every other
    // term 0 gives SumaDc = 15.
    r.SumaDc = r.DcMin30 + r.DcMinExc + r.DcMinP + r.DcDurRed1 + r.DcDurRed2 + r.DcDurAbr;
    return any;
}

// c_min,b of 6.5.2.3 for the main steel, with its step; the set's rules for a duct, a tendon
// and a large aggregate are defined (Check2023).
std::int32_t BondCover(const TRezultatProracuna& r, const DesignParameters& p, Trace& steps) {
    // The value starts at the bar diameter and is replaced by the first case that applies: duct,
    // then tendon, then bundle. The set's optionals are dereferenced unchecked, so Check2023 must
    // have passed first.
    std::int32_t value = r.Promjer;
    if (r.KabelA > 0) {
        const std::int32_t uncapped = DuctBondValue(r);
        value = std::min(uncapped, *p.v2023.kabelGranica);
        steps.push_back({.rule = Rule::DuctBond2023, .n = {uncapped, value}});
    } else if (r.Natega > 0) {
        const std::int32_t factor = *TendonFactor(r, p);
        // Integer division truncates before the round-up. Example: factor 150 and PromjerNatege
        // 125 give 150·125/10 = 1875, and CeilDiv(1875, 100) = 19.
        const std::int32_t hundredths = factor * r.PromjerNatege / 10;
        value = CeilDiv(hundredths, 100);
        steps.push_back(
            {.rule = Rule::TendonBond2023, .n = {factor, r.PromjerNatege, hundredths, value}});
    } else if (r.Snop > 0) {
        value = BundleDiameter(r.Promjer, r.Snop);
        steps.push_back({.rule = Rule::BundleBond2023, .n = {r.Snop, r.Promjer, value}});
    } else {
        steps.push_back({.rule = Rule::BarBond2023, .n = {value}});
    }
    // The aggregate addition goes on top of whichever case set value, and its step records the new
    // total.
    if (LargeAggregate(r, p)) {
        const std::int32_t addition = *p.v2023.agregatDodatak;
        value += addition;
        steps.push_back(
            {.rule = Rule::AggregateBond2023, .n = {r.Agregat, p.agregatGranica, addition, value}});
    }
    return value;
}

// Delta c_dev of Table 6.7: the given value, at most the quality-assurance value with one, at
// least the foundation value, plus the uneven-surface addition.
std::int32_t DeviationAllowance(const TRezultatProracuna& r, const DesignParameters& p,
                                Trace& steps) {
    // The order matters: cap by the quality-control value, then raise to the foundation value,
    // then add the uneven-surface value. Example: 10 with a cap of 5 and a k of 40 gives 5, then
    // 40, then 40 plus the addition. A cap step is recorded only when it lowers dev.
    std::int32_t dev = r.DeltaCdev;
    if (r.KontrolaKvalitete && dev > p.v2023.dcDevKontrola) {
        dev = p.v2023.dcDevKontrola;
        steps.push_back({.rule = Rule::QualityDeviation2023, .n = {dev}});
    }
    if (r.NacinTemelja != 0) {
        // Any NacinTemelja other than 0 and 1 takes kTlo.
        const std::int32_t k = r.NacinTemelja == 1 ? p.kPodloga : p.kTlo;
        dev = std::max(dev, k);
        steps.push_back({.rule = Rule::FoundationDeviation2023, .n = {r.NacinTemelja, k, dev}});
    }
    if (r.NeravnaPovrsina) {
        dev += p.neravnaPovrsina;
        steps.push_back({.rule = Rule::UnevenDeviation2023, .n = {p.neravnaPovrsina, dev}});
    }
    return dev;
}

// Reuses the main steel's durability (c_min,dur plus SumaDc) and the total DeltaCdevUkupno, with
// the link diameter as c_min,b. It must therefore run after DeviationAllowance has set that total.
void WorkOutLinks(TRezultatProracuna& r, const DesignParameters& p, std::int32_t durability,
                  Trace& steps) {
    const std::int32_t cminB =
        r.PromjerSpone + (LargeAggregate(r, p) ? *p.v2023.agregatDodatak : 0);
    const std::int32_t cmin = std::max({cminB, durability, kAbsoluteMinimum});
    const std::int32_t cnom = cmin + r.DeltaCdevUkupno;
    steps.push_back(
        {.rule = Rule::Links2023, .n = {r.PromjerSpone, cminB, durability, cmin, cnom}});
    SetDrawingLinkCover(r, cnom, steps);
}

}  // namespace

// Fails only on an ERC text that does not parse, reporting it with control characters trimmed. On
// success the ERC is stored in its normalised form.
std::optional<Failure> Read2023Inputs(const CoverInputs& in, TRezultatProracuna& r) {
    const auto erc = ParseExposureResistance(in.ercText);
    if (!erc) {
        return Failure{
            .input = Input::Erc, .reason = Reason::BadForm, .text = text::TrimControl(in.ercText)};
    }
    r.Izdanje = kEdition2023;
    r.Erc = ErcText(*erc);
    // An explicit service life wins; otherwise life100 chooses between 100 and 50. Vijek100 is
    // then derived from the result, so a given 100 sets it too.
    r.VijekGodina = in.serviceLife.value_or(in.life100 ? 100 : 50);
    r.Vijek100 = r.VijekGodina == 100;
    r.PoboljsanaIzvedba = in.improvedExecution;
    r.PosebneMjere = in.dcDurRed1;
    // Inputs with no meaning under this edition are named in BezUcinka for the report, and their
    // record fields are reset below so that no later step reads them.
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

// Checks run in a fixed order and the first failure is returned. XF classes are refused outright.
// X0 skips the ERC checks. Other classes need an ERC that parses and a non-"–" cell, and a refusal
// names the weakest ERC the row allows. Then the set must define each rule the inputs use.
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
    // A single Failure carries the set's name; each branch adds only the key and the input it
    // concerns.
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

// Assumes Check2023 passed: the table cell and the ERC are then present, and the value_or(0) and
// *ErcOf(r) below rely on it. Example: a cell of 30, SumaDc 5, CminB 16 and an allowance of 10
// give durability 35, c_min 35 and c_nom 45.
void WorkOutCover2023(TRezultatProracuna& r) {
    const DesignParameters& p = ParametersOf(r.Parametri);
    Trace steps;
    steps.push_back({.rule = Rule::Edition2023, .n = {r.VijekGodina}});
    if (!r.BezUcinka.empty()) {
        steps.push_back({.rule = Rule::NoEffect2023});
    }
    if (r.Razred == "X0") {
        r.CminDur = p.v2023.x0CminDur;
        steps.push_back({.rule = Rule::X0CminDur2023, .n = {r.CminDur}});
    } else {
        r.CminDur = TableCell(r, p).value_or(0);
        steps.push_back(
            {.rule = Rule::TableCminDur2023,
             .n = {IsChlorideClass(r.Razred) ? 64 : 63, *ErcOf(r), TableColumn(r), r.CminDur}});
    }
    r.CminDurOsnovni = r.CminDur;
    // This edition has no structural class, so 0 marks it as unused, and the basic c_min,dur is
    // the table value itself.
    r.RazredKonstrukcije = 0;
    const bool terms = WorkOutTerms(r, p, steps);
    const std::int32_t durability = r.CminDur + r.SumaDc;
    if (terms) {
        steps.push_back({.rule = Rule::TermsSum2023, .n = {r.CminDur, r.SumaDc, durability}});
    }
    r.CminB = BondCover(r, p, steps);
    r.Cmin = std::max({r.CminB, durability, kAbsoluteMinimum});
    steps.push_back({.rule = Rule::Cmin2023, .n = {r.Cmin}});
    r.DeltaCdevUkupno = DeviationAllowance(r, p, steps);
    r.Cnom = r.Cmin + r.DeltaCdevUkupno;
    steps.push_back({.rule = Rule::Cnom2023, .n = {r.Cmin, r.DeltaCdevUkupno, r.Cnom}});
    if (r.PromjerSpone > 0) {
        WorkOutLinks(r, p, durability, steps);
    }
    // No minimum concrete class follows from this edition, so the 2004 value is cleared rather
    // than left from a previous run.
    r.PotrebniRazredBetona.clear();
    r.Postupak.clear();
    r.Koraci = std::move(steps);
}

}  // namespace calc
