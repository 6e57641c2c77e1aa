// The working steps of clause 4.4.1 on a filled record: the structural class (Table 4.3N),
// c_min,dur (Tables 4.4N, 4.5N), the Delta c_dur terms, c_min,b (Table 4.2), c_min with the
// surface and abrasion additions, the foundation values of 4.4.1.3(4), c_nom and the cover to
// the links, each step traced in Croatian.
#include <algorithm>
#include <cstdint>
#include <string>

#include "calc/cover_calculation.h"
#include "calc/exposure_tables.h"
#include "calc/lengths.h"
#include "calc/step_text.h"
#include "text/line_list.h"
#include "text/literal.h"

namespace calc {
namespace {

using namespace text::literals;

// c_min of 4.4.1.2(2) is never below 10 mm: a fixed value of the clause, not a parameter.
constexpr std::int32_t kAbsoluteMinimum = 10;
// Pretensioned tendons (4.4.1.2(3)): c_min,b in hundredths of the diameter.
constexpr std::int32_t kStrandFactor = 150;
constexpr std::int32_t kIndentedFactor = 250;

bool UsesPrestressingSteel(const TRezultatProracuna& r) {
    return r.JePrednapeti || r.KabelA > 0 || r.Natega > 0;
}

// Whether any input beyond the program's first ones is used: slab, quality control, bundle,
// aggregate, duct, tendon, Delta c_dur terms, uneven surface, links, XA or XM in the list, or a
// set whose values differ from the built-in ones.
bool UsesFurtherInputs(const TRezultatProracuna& r, const DesignParameters& p) {
    return r.Ploca || r.KontrolaKvalitete || r.Snop > 0 || r.Agregat > 0 || r.KabelA > 0 ||
           r.Natega > 0 || r.ImaDcDur || r.NeravnaPovrsina || r.PromjerSpone > 0 ||
           !r.Habanje.empty() || r.KemijskaAgresivnost || !HasBuiltInValues(p);
}

// The millimetre steps of the program's first trace: the 100-year life as the change of the
// Table 4.4N row from the basic class, the strength reduction as the row's step above the
// basic class taken off, the prestressing steel as Table 4.5N against 4.4N at the basic class.
struct MillimetreSteps {
    std::int32_t life = 0;
    std::int32_t reduction = 0;
    std::int32_t prestressing = 0;
};

MillimetreSteps StepsInMillimetres(const TRezultatProracuna& r, const DesignParameters& p) {
    const ClassRow& row = p.tablica44N.at(r.Razred);
    const std::int32_t base = CminDurAt(row, p.osnovniRazred);
    MillimetreSteps steps;
    if (r.Vijek100) {
        steps.life = CminDurAt(row, p.osnovniRazred + p.vijek100) - base;
    }
    if (r.SmanjenjeRazreda) {
        steps.reduction = base - CminDurAt(row, p.osnovniRazred + 1);
    }
    if (UsesPrestressingSteel(r)) {
        steps.prestressing = CminDurAt(p.tablica45N.at(r.Razred), p.osnovniRazred) - base;
    }
    return steps;
}

// Whether the millimetre steps are those the tables give on the way from the basic class to
// the record's class, taken in order (life, reduction, prestressing steel), within S1…S6.
// Where a row is not even (X0 gives 10 mm at S3 and S4 but 15 mm at S5) they are not, and the
// trace goes by classes and the table cell instead.
bool StepsInMillimetresHold(const TRezultatProracuna& r, const DesignParameters& p,
                            std::int32_t unlimited) {
    const ClassRow& row = p.tablica44N.at(r.Razred);
    const MillimetreSteps steps = StepsInMillimetres(r, p);
    const std::int32_t afterLife = p.osnovniRazred + (r.Vijek100 ? p.vijek100 : 0);
    const std::int32_t afterReduction = afterLife - (r.SmanjenjeRazreda ? 1 : 0);
    const std::int32_t withoutSteel = CminDurAt(row, afterReduction);
    return unlimited == r.RazredKonstrukcije &&
           steps.life == CminDurAt(row, afterLife) - CminDurAt(row, p.osnovniRazred) &&
           steps.reduction == withoutSteel - CminDurAt(row, afterLife) &&
           steps.prestressing == r.CminDur - withoutSteel;
}

// The trace of the program's first form, kept for its first inputs alone: each step as the
// change in mm of the Table 4.4N row.
void TraceStepsInMillimetres(const TRezultatProracuna& r, const DesignParameters& p,
                             text::LineList& trace) {
    const MillimetreSteps steps = StepsInMillimetres(r, p);
    if (r.Vijek100) {
        trace.Add("Uporabni vijek 100 godina: " + Signed(p.vijek100) +
                  " razreda konstrukcije = " + Signed(steps.life) + " mm");
    }
    if (r.SmanjenjeRazreda) {
        trace.Add(std::string("Razred čvrstoće >= "_w) + r.RazredCvrstoce +
                  ": -1 razred konstrukcije = " + Signed(steps.reduction) + " mm");
    }
    const std::int32_t prestressing = steps.prestressing;
    if (prestressing != 0) {
        trace.Add(std::string("Čelik za prednapinjanje (tablica 4.5N): "_w) + Signed(prestressing) +
                  " mm");
    }
    trace.Add("c_min,dur = " + Millimetres(r.CminDur));
}

// The trace by structural classes: one line a modification, then the class and the table cell.
void TraceStepsInClasses(const TRezultatProracuna& r, const DesignParameters& p,
                         std::int32_t unlimited, text::LineList& trace) {
    std::string sum = StructuralClassName(p.osnovniRazred);
    if (r.Vijek100) {
        trace.Add("Uporabni vijek 100 godina: " + Signed(p.vijek100) + " razreda konstrukcije");
        sum += ' ';
        sum += Signed(p.vijek100);
    }
    if (r.SmanjenjeRazreda) {
        trace.Add(std::string("Razred čvrstoće >= "_w) + r.RazredCvrstoce +
                  ": -1 razred konstrukcije");
        sum += " -1";
    }
    if (r.Ploca) {
        trace.Add(
            std::string("Geometrija ploče (položaj armature neovisan o izvedbi): "
                        "-1 razred konstrukcije"_w));
        sum += " -1";
    }
    if (r.KontrolaKvalitete) {
        trace.Add(
            std::string("Posebna kontrola kvalitete proizvodnje betona: "
                        "-1 razred konstrukcije"_w));
        sum += " -1";
    }
    // Without a modification the class is the basic one, which the first line names.
    if (sum.size() > 2) {
        std::string line = "Razred konstrukcije (tablica 4.3N): " + sum + " = S" +
                           std::to_string(r.RazredKonstrukcije);
        if (unlimited != r.RazredKonstrukcije) {
            line += " (S" + std::to_string(unlimited) + std::string(" ograničeno na S1…S6)"_w);
        }
        trace.Add(line);
    }
    const bool prestressing = UsesPrestressingSteel(r);
    trace.Add(std::string("c_min,dur (tablica ") + (prestressing ? "4.5N" : "4.4N") +
              (prestressing ? std::string(", čelik za prednapinjanje"_w) : std::string()) + ", " +
              r.Razred + ", S" + std::to_string(r.RazredKonstrukcije) +
              ") = " + Millimetres(r.CminDur));
}

// c_min,b of the main steel without the aggregate step, with its trace line.
std::int32_t BondCover(const TRezultatProracuna& r, const DesignParameters& p,
                       text::LineList& trace) {
    if (r.KabelA > 0) {
        const bool circular = r.KabelB == 0;
        const std::int32_t longer = std::max(r.KabelA, r.KabelB);
        const std::int32_t shorter = circular ? r.KabelA : std::min(r.KabelA, r.KabelB);
        const std::int32_t value = DuctBondValue(r);
        const std::int32_t capped = std::min(value, p.kabelGranica);
        std::string line = circular
                               ? std::string("c_min,b (zaštitna cijev promjera "_w) + DuctText(r) +
                                     ") = " + Millimetres(value)
                               : std::string("c_min,b (pravokutna zaštitna cijev "_w) +
                                     DuctText(r) + std::string(") = max(manja stranica "_w) +
                                     std::to_string(shorter) + std::string("; polovina veće "_w) +
                                     HundredthsText(longer * 50) + ") = " + Millimetres(value);
        if (capped != value) {
            line += std::string(", najviše "_w) + Millimetres(capped);
        }
        trace.Add(line);
        return capped;
    }
    if (r.Natega > 0) {
        const std::int32_t factor = r.Natega == 3 ? kIndentedFactor : kStrandFactor;
        const std::int32_t hundredths = factor * r.PromjerNatege / 10;
        const std::int32_t value = CeilDiv(hundredths, 100);
        trace.Add(std::string("c_min,b (prethodno napeta natega, "_w) +
                  std::string(TendonKindName(r.Natega)).append(") = ") + HundredthsText(factor) +
                  " x " + TenthsText(r.PromjerNatege) + " = " + HundredthsText(hundredths) +
                  std::string(" -> "_w) + Millimetres(value));
        return value;
    }
    if (r.Snop > 0) {
        const std::int32_t value = BundleDiameter(r.Promjer, r.Snop);
        trace.Add(std::string("c_min,b (prionjivost, snop od "_w) + std::to_string(r.Snop) +
                  std::string(" šipke) = promjer x korijen("_w) + std::to_string(r.Snop) +
                  ") = " + std::to_string(r.Promjer) + " x korijen(" + std::to_string(r.Snop) +
                  std::string("), zaokruženo naviše = "_w) + Millimetres(value));
        return value;
    }
    trace.Add(std::string("c_min,b (prionjivost, pojedinačna šipka) = promjer = "_w) +
              Millimetres(r.Promjer));
    return r.Promjer;
}

std::int32_t AggregateStep(const TRezultatProracuna& r, const DesignParameters& p) {
    return r.Agregat > p.agregatGranica ? p.agregatDodatak : 0;
}

void TraceAggregate(const TRezultatProracuna& r, const DesignParameters& p, std::int32_t cminB,
                    text::LineList& trace) {
    if (AggregateStep(r, p) > 0) {
        trace.Add(std::string("Najveće zrno agregata "_w) + Millimetres(r.Agregat) + " > " +
                  Millimetres(p.agregatGranica) + ": c_min,b " + Signed(p.agregatDodatak) +
                  " mm = " + Millimetres(cminB));
    }
}

std::int32_t DurabilityTerms(const TRezultatProracuna& r) {
    return r.DcDurGama - r.DcDurSt - r.DcDurAdd;
}

// The surface and abrasion additions and the foundation value on c_min, in that order.
std::int32_t AfterAdditions(const TRezultatProracuna& r, const DesignParameters& p,
                            std::int32_t cmin, text::LineList* trace) {
    if (r.NeravnaPovrsina) {
        cmin += p.neravnaPovrsina;
        if (trace) {
            trace->Add(std::string("Neravna površina (čl. 4.4.1.2(11)): c_min "_w) +
                       Signed(p.neravnaPovrsina) + " mm = " + Millimetres(cmin));
        }
    }
    if (r.DodatakHabanja > 0) {
        cmin += r.DodatakHabanja;
        if (trace) {
            trace->Add("Habanje " + r.Habanje + std::string(" (čl. 4.4.1.2(13)): c_min "_w) +
                       Signed(r.DodatakHabanja) + " mm = " + Millimetres(cmin));
        }
    }
    return cmin;
}

std::int32_t FoundationValue(const TRezultatProracuna& r, const DesignParameters& p) {
    return r.NacinTemelja == 1 ? p.kPodloga : r.NacinTemelja == 2 ? p.kTlo : 0;
}

std::string FoundationLead(const TRezultatProracuna& r) {
    return std::string(r.NacinTemelja == 1 ? "Betoniranje na podložni beton (čl. 4.4.1.3(4)): "_w
                                           : "Betoniranje izravno na tlo (čl. 4.4.1.3(4)): "_w);
}

// value (c_min or c_nom, as on says) after the foundation value when the set applies it there.
std::int32_t FoundationFloor(const TRezultatProracuna& r, const DesignParameters& p,
                             FoundationRule on, std::int32_t value, text::LineList* trace) {
    if (r.NacinTemelja == 0 || p.kPrimjena != on) {
        return value;
    }
    const std::int32_t k = FoundationValue(r, p);
    value = std::max(value, k);
    if (trace) {
        const std::string name = on == FoundationRule::OnCmin ? "c_min" : "c_nom";
        trace->Add(FoundationLead(r) + name + " >= " + Millimetres(k) + " -> " + name + " = " +
                   Millimetres(value));
    }
    return value;
}

// c_nom of the links (7th step): worked out for the link itself with Table 4.4N, and never less
// than the main steel's c_nom less the link diameter.
void WorkOutLinks(TRezultatProracuna& r, const DesignParameters& p, text::LineList& trace) {
    const std::int32_t cminB = r.PromjerSpone + AggregateStep(r, p);
    const std::int32_t tableValue = CminDurAt(p.tablica44N.at(r.Razred), r.RazredKonstrukcije);
    const std::int32_t cminDur = tableValue + DurabilityTerms(r);
    std::int32_t cmin = std::max(std::max(cminB, cminDur), kAbsoluteMinimum);
    cmin =
        FoundationFloor(r, p, FoundationRule::OnCmin, AfterAdditions(r, p, cmin, nullptr), nullptr);
    const std::int32_t cnom =
        FoundationFloor(r, p, FoundationRule::OnCnom, cmin + r.DeltaCdev, nullptr);
    trace.Add("Spone promjera " + Millimetres(r.PromjerSpone) +
              ": c_min,b = " + Millimetres(cminB) + ", c_min,dur (tablica 4.4N, " + r.Razred +
              ", S" + std::to_string(r.RazredKonstrukcije) + ") = " + Millimetres(tableValue) +
              (r.ImaDcDur ? ", s Delta c_dur " + Millimetres(cminDur) : std::string()) +
              std::string(" -> c_min = "_w) + Millimetres(cmin) + ", c_nom = " + Millimetres(cnom));
    SetDrawingLinkCover(r, cnom, trace);
}

}  // namespace

void WorkOutCover(TRezultatProracuna& r) {
    r.Koraci.clear();
    const DesignParameters& p = ParametersOf(r.Parametri);
    if (p.izdanje == kEdition2023) {
        WorkOutCover2023(r);
        return;
    }
    text::LineList trace;
    const ClassRow& row44 = p.tablica44N.at(r.Razred);
    r.CminDurOsnovni = CminDurAt(row44, p.osnovniRazred);
    trace.Add("Osnovni c_min,dur za " + r.Razred + " (razred konstrukcije S" +
              std::to_string(p.osnovniRazred) +
              ", tablica 4.4N) = " + Millimetres(r.CminDurOsnovni));
    if (r.VijekGodina == 30) {
        trace.Add(
            std::string("Uporabni vijek 30 godina: izdanje 2004 nema pravila za kraći vijek, "
                        "uzet je vijek 50 godina"_w));
    }
    const std::int32_t unlimited = p.osnovniRazred + (r.Vijek100 ? p.vijek100 : 0) -
                                   (r.SmanjenjeRazreda ? 1 : 0) - (r.Ploca ? 1 : 0) -
                                   (r.KontrolaKvalitete ? 1 : 0);
    r.RazredKonstrukcije = std::clamp(unlimited, 1, 6);
    r.CminDur = CminDurAt(UsesPrestressingSteel(r) ? p.tablica45N.at(r.Razred) : row44,
                          r.RazredKonstrukcije);
    if (UsesFurtherInputs(r, p) || !StepsInMillimetresHold(r, p, unlimited)) {
        TraceStepsInClasses(r, p, unlimited, trace);
    } else {
        TraceStepsInMillimetres(r, p, trace);
    }
    const std::int32_t durability = r.CminDur + DurabilityTerms(r);
    if (r.ImaDcDur) {
        trace.Add("c_min,dur + Delta c_dur,gama - Delta c_dur,st - Delta c_dur,add = " +
                  std::to_string(r.CminDur) + " + " + std::to_string(r.DcDurGama) + " - " +
                  std::to_string(r.DcDurSt) + " - " + std::to_string(r.DcDurAdd) + " = " +
                  Millimetres(durability));
    }
    r.CminB = BondCover(r, p, trace) + AggregateStep(r, p);
    TraceAggregate(r, p, r.CminB, trace);
    r.Cmin = std::max(std::max(r.CminB, durability), kAbsoluteMinimum);
    trace.Add(std::string(r.ImaDcDur ? "c_min = max(c_min,b; c_min,dur + Delta c_dur; 10 mm) = "
                                     : "c_min = max(c_min,b; c_min,dur; 10 mm) = ") +
              Millimetres(r.Cmin));
    r.Cmin =
        FoundationFloor(r, p, FoundationRule::OnCmin, AfterAdditions(r, p, r.Cmin, &trace), &trace);
    r.Cnom = r.Cmin + r.DeltaCdev;
    trace.Add("c_nom = c_min + Delta c_dev = " + std::to_string(r.Cmin) + " + " +
              std::to_string(r.DeltaCdev) + " = " + Millimetres(r.Cnom));
    r.Cnom = FoundationFloor(r, p, FoundationRule::OnCnom, r.Cnom, &trace);
    if (r.PromjerSpone > 0) {
        WorkOutLinks(r, p, trace);
    }
    r.PotrebniRazredBetona = r.SmanjenjeRazreda ? r.RazredCvrstoce : r.MinRazredBetona;
    r.Postupak = trace.Text();
}

}  // namespace calc
