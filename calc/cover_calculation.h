#pragma once

#include <optional>
#include <string>

#include "calc/rezultat.h"

namespace calc {

// The nine input values of a cover calculation, as the window's controls hold them.
// Texts are Windows-1250 and are passed unchanged (trimming is part of the calculation).
struct CoverInputs {
    std::string diameterText = "16";   // bar diameter, mm
    std::string deltaCdevText = "10";  // allowance for deviation, mm
    bool classChosen = true;           // false when no exposure class is selected
    std::string classText = "XC3";     // the selected class entry
    bool life100 = false;              // design working life of 100 years
    bool strengthReduction = false;    // the user asks for one structural class less
    bool prestressed = false;
    bool castOnBlinding = false;  // foundation cast on blinding concrete
    bool castOnSoil = false;      // foundation cast directly against soil
};

// Works out c_nom following EN 1992-1-1 clause 4.4.1 and fills r in place, field by field as
// the steps reach them. Gives nullopt on success (every field of r written), or the one
// Croatian message (Windows-1250) that stopped the calculation; r then holds only the fields
// written before the stop and must not be read.
// Accepted: diameter 6..50 mm, deltaCdev 0..20 mm, whole numbers (decimal or hexadecimal).
std::optional<std::string> CalculateCover(const CoverInputs& in, TRezultatProracuna& r);

// The working steps alone, on a record whose inputs and class lookups are already filled
// (Razred, Promjer, DeltaCdev, Vijek100, SmanjenjeRazreda, RazredCvrstoce, JePrednapeti,
// NacinTemelja, CminDurOsnovni): writes CminDur, CminB, Cmin, Cnom and Postupak. Never fails.
void WorkOutCover(TRezultatProracuna& r);

}  // namespace calc
