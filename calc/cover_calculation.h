#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "calc/failure.h"
#include "calc/parameters.h"
#include "calc/rezultat.h"

namespace calc {

// The kind of a pretensioned tendon (Table 4.2 note: 1.5 phi for a strand or plain wire,
// 2.5 phi for an indented wire).
enum class Tendon { None, Strand, Wire, Indented };

// The input values of a cover calculation, as the window's controls hold them.
// Texts are Windows-1250 and are passed unchanged (trimming is part of the calculation).
struct CoverInputs {
    std::string diameterText = "16";  // bar diameter, mm
    // Allowance for deviation, mm: the built-in set's Delta c,dev.
    std::string deltaCdevText = std::to_string(BuiltInParameters().dcDev);
    bool classChosen = true;         // false when no exposure class is selected
    std::string classText = "XC3";   // the selected class entry
    bool life100 = false;            // design working life of 100 years
    bool strengthReduction = false;  // the user asks for one structural class less
    bool prestressed = false;
    bool castOnBlinding = false;  // foundation cast on blinding concrete
    bool castOnSoil = false;      // foundation cast directly against soil

    // The further inputs of clause 4.4.1; each default means "not used" and leaves the record,
    // the trace and the reports exactly as without it.
    bool slab = false;                   // slab geometry: one structural class less (Table 4.3N)
    bool qualityControl = false;         // special quality control of the concrete production: -1
    bool unevenSurface = false;          // uneven surface, e.g. exposed aggregate (4.4.1.2(11))
    std::optional<std::int32_t> bundle;  // bars in a bundle, 2..4
    std::optional<std::int32_t> aggregate;   // nominal maximum aggregate size, 4..125 mm
    std::string ductText;                    // post-tensioned duct "60" or "60x40" (mm), or empty
    Tendon tendon = Tendon::None;            // pretensioned tendon; its diameter is diameterText
    std::optional<std::int32_t> dcDurGamma;  // Delta c_dur,gamma, 0..50 mm (else the set's)
    std::optional<std::int32_t> dcDurSt;     // Delta c_dur,st, 0..50 mm (else the set's)
    std::optional<std::int32_t> dcDurAdd;    // Delta c_dur,add, 0..50 mm (else the set's)
    std::optional<std::int32_t> link;        // link diameter phi_w, 6..20 mm
    // The inputs of EN 1992-1-1:2023 (a set with "izdanje": 2023); a 2004 set ignores them but
    // serviceLife (100 as life100; 30 as 50 years, named in the trace).
    std::string ercText;                      // "XRC 3, XRDS 1,5", "XRC3", "XRDS1.5"; or empty
    std::optional<std::int32_t> serviceLife;  // 30, 50 or 100 years; else life100 decides
    bool improvedExecution = false;           // improved compaction or curing
    bool dcDurRed1 = false;                   // special measures (Delta c_dur,red1)
    // The parameter set; null means the built-in set.
    std::shared_ptr<const DesignParameters> parameters;
};

// Works out c_nom following EN 1992-1-1 clause 4.4.1 and fills r in place, field by field as
// the steps reach them. Gives nullopt on success (every field of r written), or the failure that
// stopped the calculation (FailureText words it); r then holds only the fields written before
// the stop and must not be read.
// Accepted: diameter 6..50 mm, deltaCdev 0..20 mm, whole numbers (decimal or hexadecimal);
// with a tendon the diameter is 3..50 mm with at most one decimal ("15,7" or "15.7"). A single
// class here is one of the fifteen codes; abrasion (XM) and chemical attack (XA) come through
// class lists (CalculateGoverningCover).
std::optional<Failure> CalculateCover(const CoverInputs& in, TRezultatProracuna& r);

// The working steps alone, on a record whose inputs and class lookups are already filled
// (Razred, Promjer, DeltaCdev, Vijek100, SmanjenjeRazreda, RazredCvrstoce, JePrednapeti,
// NacinTemelja, CminDurOsnovni and the further inputs): writes RazredKonstrukcije, CminDur,
// CminB, Cmin, Cnom, CnomSpone, PotrebniRazredBetona and the trace as steps in Koraci (Postupak
// emptied; report::TraceText words them) with the set of the record (the built-in set when it
// has none). Never fails.
void WorkOutCover(TRezultatProracuna& r);

// The steps of EN 1992-1-1:2023 (clause 6.5) on a record that Check2023 accepted: c_min,dur of
// Table 6.3 or 6.4, the Delta c terms, c_min,b, c_min (Eq. (6.2)), Delta c_dev (Table 6.7), c_nom
// (Eq. (6.1)) and the cover to the links, each recorded as a step in Koraci (Postupak emptied;
// report::TraceText words them). WorkOutCover calls it for a record whose set is of that edition.
void WorkOutCover2023(TRezultatProracuna& r);

// Reads the 2023 inputs of in (ERC, service life, improved execution, special measures) into r
// and drops the 2004 inputs that have no meaning there, naming them in BezUcinka. Gives the
// failure of an ERC text that cannot be read, or nullopt.
std::optional<Failure> Read2023Inputs(const CoverInputs& in, TRezultatProracuna& r);

// Whether the record's class (r.Razred) can be calculated under the 2023 set of r: an X0, XC,
// XD or XS class (XF and XA have no c_min,dur of their own), the ERC it needs given, its table
// cell not "–", and the set's c_min,b rule for a duct, a tendon or a large aggregate defined.
// Gives the failure naming what is missing, or nullopt.
std::optional<Failure> Check2023(const TRezultatProracuna& r);

// The equivalent diameter phi_n = phi * sqrt(bars) of a bundle (8.9.1), rounded up to a whole
// mm. phi 6..50 mm, bars 1..4.
std::int32_t BundleDiameter(std::int32_t phi, std::int32_t bars);

// The name of a structural class: 3 -> "S3"; "-" for 0 (a record without one).
std::string StructuralClassName(std::int32_t razredKonstrukcije);

// The trace text of a tendon diameter in tenths of a millimetre: 157 -> "15,7", 160 -> "16".
std::string TenthsText(std::int32_t tenths);

// The kind of the record's pretensioned tendon (Natega 1..3): "uže", "glatka žica" or
// "profilirana žica" (Windows-1250).
std::string_view TendonKindName(std::int32_t natega);

// The record's post-tensioned duct as the documents show it: "60 mm" or "60x40 mm".
std::string DuctText(const TRezultatProracuna& r);

}  // namespace calc
