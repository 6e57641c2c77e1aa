/*
 * Runs one set of inputs through CalculateGoverningCover once per edition and compares their
 * c_nom. Calculate copies the inputs, puts in the edition's parameter set and keeps either the
 * cover or the failure's text. CompareEditions sends a caller's own set to the edition it belongs
 * to. Difference exists only when both runs succeeded.
 */
#include "calc/edition_compare.h"

#include "calc/lengths.h"
#include "text/literal.h"

namespace calc {
namespace {

using namespace text::literals;

// The edition actually computed follows the set passed in; izdanje only labels the result.
EditionResult Calculate(const CoverInputs& in, std::int32_t izdanje,
                        std::shared_ptr<const DesignParameters> set) {
    EditionResult result;
    result.izdanje = izdanje;
    CoverInputs inputs = in;
    inputs.parameters = std::move(set);
    GoverningCover cover;
    if (auto failure = CalculateGoverningCover(inputs, cover)) {
        result.error = FailureText(*failure);
    } else {
        result.cover = std::move(cover);
    }
    return result;
}

}  // namespace

std::optional<std::int32_t> EditionComparison::Difference() const {
    if (!e2004.cover || !e2023.cover) {
        return std::nullopt;
    }
    return e2023.cover->record.Cnom - e2004.cover->record.Cnom;
}

EditionComparison CompareEditions(const CoverInputs& in) {
    const bool own2023 = in.parameters && in.parameters->izdanje == kEdition2023;
    EditionComparison c;
    c.e2004 = Calculate(in, kEdition2004, own2023 ? nullptr : in.parameters);
    c.e2023 =
        Calculate(in, kEdition2023, own2023 ? in.parameters : EditionParameters(kEdition2023));
    return c;
}

std::string ComparisonLine(std::int32_t cnom2004, std::int32_t cnom2023) {
    // Example: 45 and 50 give d = 5 and the line ends "(+5 mm)"; equal values give "±0 mm".
    const std::int32_t d = cnom2023 - cnom2004;
    // Appended rather than "+" + text: GCC 12 warns falsely on a literal before a temporary.
    std::string difference = d > 0 ? std::string("+") : std::string();
    difference += d != 0 ? Millimetres(d) : std::string("±0 mm"_w);
    return EditionName(kEdition2004) + ": " + Millimetres(cnom2004) + ", " +
           EditionName(kEdition2023) + ": " + Millimetres(cnom2023) + " (" + difference + ")";
}

}  // namespace calc
