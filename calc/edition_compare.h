#pragma once

// One member under both editions of EN 1992-1-1 (2004 and 2023) and the difference of c_nom.

#include <cstdint>
#include <optional>
#include <string>

#include "calc/governing.h"

namespace calc {

// The calculation of one edition: the cover, or the Croatian message (Windows-1250) that
// stopped it.
struct EditionResult {
    std::int32_t izdanje = kEdition2004;
    std::optional<GoverningCover> cover;
    std::string error;
};

struct EditionComparison {
    EditionResult e2004;
    EditionResult e2023;
    // c_nom 2023 less c_nom 2004, mm, when both were calculated.
    std::optional<std::int32_t> Difference() const;
};

// Calculates in under both editions. The set of in (when given) serves its own edition; the other
// edition takes its built-in set (the 2004 one is BuiltInParameters(), as an unset set). Every
// other input is the same for both; each edition reads the inputs that have a meaning there.
EditionComparison CompareEditions(const CoverInputs& in);

// "EN 1992-1-1:2004: 45 mm, EN 1992-1-1:2023: 50 mm (+5 mm)" (the difference "±0 mm" when
// equal); Windows-1250.
std::string ComparisonLine(std::int32_t cnom2004, std::int32_t cnom2023);

}  // namespace calc
