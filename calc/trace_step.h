#pragma once

// The trace of a cover calculation as data: each step names the rule it applied and carries the
// numbers it worked with (millimetres, structural classes, table indices). The steps are worded
// into Croatian lines only when a report, the command line's output or a window asks for them
// (report/trace_text.h), so a table of many members keeps numbers, not sentences.

#include <array>
#include <cstdint>
#include <vector>

namespace calc {

// The rule of one trace step. The steps of EN 1992-1-1:2004 (clause 4.4.1) and of the list of
// classes come first; those of EN 1992-1-1:2023 (clause 6.5) start at kFirstRule2023.
enum class Rule : std::uint8_t {
    // EN 1992-1-1:2004, clause 4.4.1, and the governing class of a list.
    None = 0,
    // The classes of a list in their order: n packs six codes to a number, five bits each, as
    // ClassCodeIndex + 1 (0 ends the list), the first code in the lowest bits of n[0].
    ClassList,
    // One class of a list and its final c_min,dur: n[0] its ClassCodeIndex, n[1] c_min,dur mm.
    ClassCminDur,
    // The governing class of the list (the record's Razred).
    GoverningClass,
    // The list's minimum strength class of Table E.1N (the record's MinRazredBetona).
    ListMinimumStrength,
    // The cover to the links on the drawing (4.4.1.1(2)): n[0] the links' own c_nom, mm; the
    // record gives the main bars' c_nom, the link diameter and the result.
    LinkDrawingCover,
    // The basic c_min,dur of the record's class (Table 4.4N): n[0] the basic structural class,
    // n[1] its c_min,dur, mm.
    BasicCminDur,
    // A service life of 30 years taken as 50 (the 2004 edition has no shorter life); no numbers.
    ShortLifeAsFifty,
    // The 100-year life as the change of the Table 4.4N row: n[0] the step in structural
    // classes, n[1] the change of c_min,dur, mm.
    LifeInMillimetres,
    // The strength reduction as the change of the row: n[0] the change of c_min,dur, mm (the
    // record gives the strength class).
    ReductionInMillimetres,
    // Prestressing steel as Table 4.5N against Table 4.4N: n[0] the difference, mm.
    PrestressingInMillimetres,
    // The c_min,dur the millimetre steps end at: n[0] c_min,dur, mm.
    CminDurInMillimetres,
    // The 100-year life as structural classes: n[0] the step in classes.
    LifeInClasses,
    // The strength reduction, one structural class less (the record gives the strength class).
    ReductionInClasses,
    // Slab geometry, one structural class less.
    SlabInClasses,
    // Special quality control of the concrete production, one structural class less.
    QualityControlInClasses,
    // The structural class of Table 4.3N: n[0] the basic class, n[1] 1 with the 100-year life,
    // n[2] its step in classes, n[3] the number of one-class reductions, n[4] the class used
    // (1..6), n[5] the class before it was limited to S1..S6.
    StructuralClassSum,
    // c_min,dur at the table cell: n[0] 1 for Table 4.5N (prestressing steel), 0 for 4.4N,
    // n[1] the structural class, n[2] c_min,dur, mm (the record gives the exposure class).
    CminDurAtCell,
    // c_min,dur with the Delta c_dur terms: n[0] c_min,dur, n[1] Delta c_dur,gamma, n[2] Delta
    // c_dur,st, n[3] Delta c_dur,add, n[4] the result, all mm.
    DurabilityTerms,
    // c_min,b of a circular post-tensioned duct: n[0] the duct's value, n[1] that value after the
    // set's cap, mm (the record gives the duct).
    BondCircularDuct,
    // c_min,b of a rectangular duct: n[0] the smaller side, n[1] the larger side, n[2] the
    // duct's value, n[3] that value after the set's cap, mm (the record gives the duct).
    BondRectangularDuct,
    // c_min,b of a pretensioned tendon: n[0] the factor in hundredths of the diameter, n[1] the
    // diameter in tenths of a mm, n[2] the product in hundredths of a mm, n[3] it rounded up, mm
    // (the record gives the kind of tendon).
    BondTendon,
    // c_min,b of a bundle: n[0] the bars in it, n[1] the bar diameter, n[2] the equivalent
    // diameter rounded up, mm.
    BondBundle,
    // c_min,b of a single bar: n[0] its diameter, mm.
    BondSingleBar,
    // The aggregate step of c_min,b: n[0] the aggregate size, n[1] the set's limit, n[2] its
    // addition, n[3] c_min,b after it, mm.
    BondAggregate,
    // c_min before the additions: n[0] 1 when Delta c_dur terms are given, n[1] c_min, mm.
    CminOfTerms,
    // The uneven surface addition: n[0] the addition, n[1] c_min after it, mm.
    UnevenSurface,
    // The abrasion addition: n[0] the addition k, n[1] c_min after it, mm (the record gives the
    // abrasion class).
    AbrasionAddition,
    // The foundation value of 4.4.1.3(4): n[0] 1 on blinding, 2 on soil, n[1] 0 on c_min, 1 on
    // c_nom, n[2] the foundation value, n[3] the value after it, mm.
    FoundationValue,
    // c_nom = c_min + Delta c_dev: n[0] c_min, n[1] Delta c_dev, n[2] c_nom, mm.
    CnomOfCmin,
    // The c_nom of the links themselves: n[0] c_min,b, n[1] the Table 4.4N cell, n[2] that cell
    // with the Delta c_dur terms, n[3] c_min, n[4] c_nom, mm, n[5] the structural class (the
    // record gives the link diameter and whether Delta c_dur terms are given).
    LinkOwnCover,

    // EN 1992-1-1:2023, clause 6.5. Texts come from the record: the class (Razred), the ERC
    // (Erc), the 2004 inputs without effect (BezUcinka), the abrasion class (Habanje), the duct
    // (KabelA, KabelB) and the tendon's kind (Natega).
    // The edition, with the ERC when given: n[0] the design service life, years.
    Edition2023 = 128,
    // The 2004 inputs given that have no effect in 2023 (the record's BezUcinka).
    NoEffect2023,
    // c_min,dur of X0 (6.5.2.2): n[0] c_min,dur, mm.
    X0CminDur2023,
    // c_min,dur of Table 6.3 or 6.4: n[0] the table, 63 or 64; n[1] the ERC in tenths (15 =
    // XRDS 1,5); n[2] the column, 50 or 100 years; n[3] c_min,dur, mm.
    TableCminDur2023,
    // The Delta c terms of 6.5.2.2 that apply, each n[0] its value, mm: Delta c_min,30 (30 years),
    // Delta c_min,exc (improved execution), Delta c_min,p (prestressing steel), Delta c_dur,red1
    // (special measures), Delta c_dur,red2 (when not 0), Delta c_dur,abr (abrasion).
    LifeTerm2023,
    ExecutionTerm2023,
    PrestressTerm2023,
    SpecialMeasuresTerm2023,
    Red2Term2023,
    AbrasionTerm2023,
    // c_min,dur plus the sum of the terms: n[0] c_min,dur, n[1] the sum, n[2] the total, mm.
    TermsSum2023,
    // c_min,b of 6.5.2.3 for a post-tensioned duct: n[0] the duct's value, n[1] c_min,b after
    // the set's cap, mm.
    DuctBond2023,
    // c_min,b of a pretensioned tendon: n[0] the set's factor in hundredths (150 = 1,5), n[1] the
    // tendon diameter in tenths of a mm, n[2] their product in hundredths of a mm, n[3] c_min,b
    // rounded up, mm.
    TendonBond2023,
    // c_min,b of a bundle: n[0] bars, n[1] bar diameter, mm, n[2] the equivalent diameter, mm.
    BundleBond2023,
    // c_min,b of a single bar: n[0] the diameter, mm.
    BarBond2023,
    // The addition for a large aggregate: n[0] the aggregate size, n[1] the set's limit, n[2] the
    // addition, n[3] c_min,b with it, mm.
    AggregateBond2023,
    // c_min of Eq. (6.2): n[0] c_min, mm.
    Cmin2023,
    // Delta c_dev of Table 6.7 with quality assurance: n[0] Delta c_dev, mm.
    QualityDeviation2023,
    // Delta c_dev of a foundation: n[0] 1 on blinding, 2 against soil; n[1] its least value;
    // n[2] Delta c_dev, mm.
    FoundationDeviation2023,
    // Delta c_dev of an uneven surface: n[0] the addition, n[1] Delta c_dev, mm.
    UnevenDeviation2023,
    // c_nom of Eq. (6.1): n[0] c_min, n[1] Delta c_dev, n[2] c_nom, mm.
    Cnom2023,
    // The links' own cover: n[0] link diameter, n[1] c_min,b, n[2] c_min,dur + the terms,
    // n[3] c_min, n[4] c_nom, mm (then LinkDrawingCover).
    Links2023,
};

inline constexpr std::uint8_t kFirstRule2023 = 128;

// Whether the step belongs to the steps of EN 1992-1-1:2023.
constexpr bool IsRule2023(Rule rule) {
    return static_cast<std::uint8_t>(rule) >= kFirstRule2023;
}

// One step: its rule and up to six numbers whose meaning the rule fixes (see the wording of each
// rule in report/). Numbers not used by a rule stay 0.
struct TraceStep {
    Rule rule = Rule::None;
    std::array<std::int32_t, 6> n{};
};

// The steps of one calculation in the order they were taken.
using Trace = std::vector<TraceStep>;

}  // namespace calc
