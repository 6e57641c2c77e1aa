// The working steps of clause 4.4.1 on a filled record: the structural class (Table 4.3N),
// c_min,dur (Tables 4.4N, 4.5N), the Delta c_dur terms, c_min,b (Table 4.2), c_min with the
// surface and abrasion additions, the foundation values of 4.4.1.3(4), c_nom and the cover to
// the links, each step recorded as a TraceStep (report/ words them).
#include <algorithm>
#include <cstdint>
#include <utility>

#include "calc/cover_calculation.h"
#include "calc/exposure_tables.h"
#include "calc/step_text.h"

namespace calc {
namespace {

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
void TraceStepsInMillimetres(const TRezultatProracuna& r, const DesignParameters& p, Trace& trace) {
    const MillimetreSteps steps = StepsInMillimetres(r, p);
    if (r.Vijek100) {
        trace.push_back({.rule = Rule::LifeInMillimetres, .n = {p.vijek100, steps.life}});
    }
    if (r.SmanjenjeRazreda) {
        trace.push_back({.rule = Rule::ReductionInMillimetres, .n = {steps.reduction}});
    }
    if (steps.prestressing != 0) {
        trace.push_back({.rule = Rule::PrestressingInMillimetres, .n = {steps.prestressing}});
    }
    trace.push_back({.rule = Rule::CminDurInMillimetres, .n = {r.CminDur}});
}

// The trace by structural classes: one step a modification, then the class and the table cell.
void TraceStepsInClasses(const TRezultatProracuna& r, const DesignParameters& p,
                         std::int32_t unlimited, Trace& trace) {
    std::int32_t reductions = 0;
    if (r.Vijek100) {
        trace.push_back({.rule = Rule::LifeInClasses, .n = {p.vijek100}});
    }
    if (r.SmanjenjeRazreda) {
        trace.push_back({.rule = Rule::ReductionInClasses});
        ++reductions;
    }
    if (r.Ploca) {
        trace.push_back({.rule = Rule::SlabInClasses});
        ++reductions;
    }
    if (r.KontrolaKvalitete) {
        trace.push_back({.rule = Rule::QualityControlInClasses});
        ++reductions;
    }
    // Without a modification the class is the basic one, which the first step names.
    if (r.Vijek100 || reductions > 0) {
        trace.push_back({.rule = Rule::StructuralClassSum,
                         .n = {p.osnovniRazred, r.Vijek100 ? 1 : 0, p.vijek100, reductions,
                               r.RazredKonstrukcije, unlimited}});
    }
    trace.push_back({.rule = Rule::CminDurAtCell,
                     .n = {UsesPrestressingSteel(r) ? 1 : 0, r.RazredKonstrukcije, r.CminDur}});
}

// c_min,b of the main steel without the aggregate step, with its trace step.
std::int32_t BondCover(const TRezultatProracuna& r, const DesignParameters& p, Trace& trace) {
    if (r.KabelA > 0) {
        const std::int32_t value = DuctBondValue(r);
        const std::int32_t capped = std::min(value, p.kabelGranica);
        if (r.KabelB == 0) {
            trace.push_back({.rule = Rule::BondCircularDuct, .n = {value, capped}});
        } else {
            trace.push_back(
                {.rule = Rule::BondRectangularDuct,
                 .n = {std::min(r.KabelA, r.KabelB), std::max(r.KabelA, r.KabelB), value, capped}});
        }
        return capped;
    }
    if (r.Natega > 0) {
        const std::int32_t factor = r.Natega == 3 ? kIndentedFactor : kStrandFactor;
        const std::int32_t hundredths = factor * r.PromjerNatege / 10;
        const std::int32_t value = CeilDiv(hundredths, 100);
        trace.push_back(
            {.rule = Rule::BondTendon, .n = {factor, r.PromjerNatege, hundredths, value}});
        return value;
    }
    if (r.Snop > 0) {
        const std::int32_t value = BundleDiameter(r.Promjer, r.Snop);
        trace.push_back({.rule = Rule::BondBundle, .n = {r.Snop, r.Promjer, value}});
        return value;
    }
    trace.push_back({.rule = Rule::BondSingleBar, .n = {r.Promjer}});
    return r.Promjer;
}

std::int32_t AggregateStep(const TRezultatProracuna& r, const DesignParameters& p) {
    return r.Agregat > p.agregatGranica ? p.agregatDodatak : 0;
}

void TraceAggregate(const TRezultatProracuna& r, const DesignParameters& p, std::int32_t cminB,
                    Trace& trace) {
    if (AggregateStep(r, p) > 0) {
        trace.push_back({.rule = Rule::BondAggregate,
                         .n = {r.Agregat, p.agregatGranica, p.agregatDodatak, cminB}});
    }
}

std::int32_t DurabilityTerms(const TRezultatProracuna& r) {
    return r.DcDurGama - r.DcDurSt - r.DcDurAdd;
}

// The surface and abrasion additions and the foundation value on c_min, in that order.
std::int32_t AfterAdditions(const TRezultatProracuna& r, const DesignParameters& p,
                            std::int32_t cmin, Trace* trace) {
    if (r.NeravnaPovrsina) {
        cmin += p.neravnaPovrsina;
        if (trace) {
            trace->push_back({.rule = Rule::UnevenSurface, .n = {p.neravnaPovrsina, cmin}});
        }
    }
    if (r.DodatakHabanja > 0) {
        cmin += r.DodatakHabanja;
        if (trace) {
            trace->push_back({.rule = Rule::AbrasionAddition, .n = {r.DodatakHabanja, cmin}});
        }
    }
    return cmin;
}

std::int32_t FoundationValue(const TRezultatProracuna& r, const DesignParameters& p) {
    return r.NacinTemelja == 1 ? p.kPodloga : r.NacinTemelja == 2 ? p.kTlo : 0;
}

// value (c_min or c_nom, as on says) after the foundation value when the set applies it there.
std::int32_t FoundationFloor(const TRezultatProracuna& r, const DesignParameters& p,
                             FoundationRule on, std::int32_t value, Trace* trace) {
    if (r.NacinTemelja == 0 || p.kPrimjena != on) {
        return value;
    }
    const std::int32_t k = FoundationValue(r, p);
    value = std::max(value, k);
    if (trace) {
        trace->push_back({.rule = Rule::FoundationValue,
                          .n = {r.NacinTemelja, on == FoundationRule::OnCmin ? 0 : 1, k, value}});
    }
    return value;
}

// c_nom of the links (7th step): worked out for the link itself with Table 4.4N, and never less
// than the main steel's c_nom less the link diameter.
void WorkOutLinks(TRezultatProracuna& r, const DesignParameters& p, Trace& trace) {
    const std::int32_t cminB = r.PromjerSpone + AggregateStep(r, p);
    const std::int32_t tableValue = CminDurAt(p.tablica44N.at(r.Razred), r.RazredKonstrukcije);
    const std::int32_t cminDur = tableValue + DurabilityTerms(r);
    std::int32_t cmin = std::max(std::max(cminB, cminDur), kAbsoluteMinimum);
    cmin =
        FoundationFloor(r, p, FoundationRule::OnCmin, AfterAdditions(r, p, cmin, nullptr), nullptr);
    const std::int32_t cnom =
        FoundationFloor(r, p, FoundationRule::OnCnom, cmin + r.DeltaCdev, nullptr);
    trace.push_back({.rule = Rule::LinkOwnCover,
                     .n = {cminB, tableValue, cminDur, cmin, cnom, r.RazredKonstrukcije}});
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
    Trace steps;
    steps.reserve(8);  // a usual trace: one allocation, no larger than growing step by step
    const ClassRow& row44 = p.tablica44N.at(r.Razred);
    r.CminDurOsnovni = CminDurAt(row44, p.osnovniRazred);
    steps.push_back({.rule = Rule::BasicCminDur, .n = {p.osnovniRazred, r.CminDurOsnovni}});
    if (r.VijekGodina == 30) {
        steps.push_back({.rule = Rule::ShortLifeAsFifty});
    }
    const std::int32_t unlimited = p.osnovniRazred + (r.Vijek100 ? p.vijek100 : 0) -
                                   (r.SmanjenjeRazreda ? 1 : 0) - (r.Ploca ? 1 : 0) -
                                   (r.KontrolaKvalitete ? 1 : 0);
    r.RazredKonstrukcije = std::clamp(unlimited, 1, 6);
    r.CminDur = CminDurAt(UsesPrestressingSteel(r) ? p.tablica45N.at(r.Razred) : row44,
                          r.RazredKonstrukcije);
    if (UsesFurtherInputs(r, p) || !StepsInMillimetresHold(r, p, unlimited)) {
        TraceStepsInClasses(r, p, unlimited, steps);
    } else {
        TraceStepsInMillimetres(r, p, steps);
    }
    const std::int32_t durability = r.CminDur + DurabilityTerms(r);
    if (r.ImaDcDur) {
        steps.push_back({.rule = Rule::DurabilityTerms,
                         .n = {r.CminDur, r.DcDurGama, r.DcDurSt, r.DcDurAdd, durability}});
    }
    r.CminB = BondCover(r, p, steps) + AggregateStep(r, p);
    TraceAggregate(r, p, r.CminB, steps);
    r.Cmin = std::max(std::max(r.CminB, durability), kAbsoluteMinimum);
    steps.push_back({.rule = Rule::CminOfTerms, .n = {r.ImaDcDur ? 1 : 0, r.Cmin}});
    r.Cmin =
        FoundationFloor(r, p, FoundationRule::OnCmin, AfterAdditions(r, p, r.Cmin, &steps), &steps);
    r.Cnom = r.Cmin + r.DeltaCdev;
    steps.push_back({.rule = Rule::CnomOfCmin, .n = {r.Cmin, r.DeltaCdev, r.Cnom}});
    r.Cnom = FoundationFloor(r, p, FoundationRule::OnCnom, r.Cnom, &steps);
    if (r.PromjerSpone > 0) {
        WorkOutLinks(r, p, steps);
    }
    r.PotrebniRazredBetona = r.SmanjenjeRazreda ? r.RazredCvrstoce : r.MinRazredBetona;
    r.Postupak.clear();
    r.Koraci = std::move(steps);
}

}  // namespace calc
