/*
 * Finds how many millimetres one model length unit is. MillimetresPerLengthUnit walks the entities
 * in order and, in each IfcUnitAssignment, checks each listed unit with IsLengthUnit. It measures
 * the first length unit found with UnitMillimetres, which follows conversion-based units down to
 * an SI metre.
 */
#include "ifc/units.h"

#include <array>
#include <string_view>
#include <utility>

#include "ifc/ifc_error.h"
#include "ifc/model.h"

namespace ifc {
namespace {

// Unknown or missing prefixes, including the empty name given for $, count as 1.
double PrefixFactor(std::string_view prefix) {
    static constexpr std::array<std::pair<std::string_view, double>, 16> kPrefixes{{
        {"EXA", 1e18},
        {"PETA", 1e15},
        {"TERA", 1e12},
        {"GIGA", 1e9},
        {"MEGA", 1e6},
        {"KILO", 1e3},
        {"HECTO", 1e2},
        {"DECA", 1e1},
        {"DECI", 1e-1},
        {"CENTI", 1e-2},
        {"MILLI", 1e-3},
        {"MICRO", 1e-6},
        {"NANO", 1e-9},
        {"PICO", 1e-12},
        {"FEMTO", 1e-15},
        {"ATTO", 1e-18},
    }};
    for (const auto& [name, factor] : kPrefixes) {
        if (prefix == name) {
            return factor;
        }
    }
    return 1.0;
}

// Millimetres in the length unit `id`, or 0 when it is not one.
double UnitMillimetres(const StepFile& file, std::uint64_t id, int depth) {
    const Entity* unit = file.Find(id);
    // depth caps how many conversion-based units may be chained; past 4 levels the result is 0.
    if (unit == nullptr || depth > 4) {
        return 0;
    }
    if (const auto si = ParametersIf(file, *unit, "IFCSIUNIT")) {
        const Value* name = At(*si, 3);
        if (name == nullptr || AsEnum(*name).value_or("") != "METRE") {
            return 0;
        }
        const Value* prefix = At(*si, 2);
        // Example: IFCSIUNIT(*,.LENGTHUNIT.,.MILLI.,.METRE.) gives 1000 × 1e-3 = 1; with no prefix
        // the result is 1000.
        return 1000.0 * (prefix != nullptr ? PrefixFactor(AsEnum(*prefix).value_or("")) : 1.0);
    }
    if (const auto converted = ParametersIf(file, *unit, "IFCCONVERSIONBASEDUNIT")) {
        const Value* measure = At(*converted, 3);
        const Entity* withUnit =
            measure != nullptr ? file.Find(AsRef(*measure).value_or(0)) : nullptr;
        if (withUnit == nullptr) {
            return 0;
        }
        const auto p = ParametersIf(file, *withUnit, "IFCMEASUREWITHUNIT");
        if (!p || p->size() < 2) {
            return 0;
        }
        // A foot given as IFCMEASUREWITHUNIT(IFCLENGTHMEASURE(0.3048),#m), with #m a plain metre,
        // gives 0.3048 × 1000 = 304.8. A missing number makes the product 0.
        const double value = AsNumber((*p)[0]).value_or(0);
        return value * UnitMillimetres(file, AsRef((*p)[1]).value_or(0), depth + 1);
    }
    return 0;
}

bool IsLengthUnit(const StepFile& file, std::uint64_t id) {
    const Entity* unit = file.Find(id);
    if (unit == nullptr) {
        return false;
    }
    // Only the first part whose type is either unit type decides, and its second parameter must be
    // the enum LENGTHUNIT.
    for (const auto& [type, params] : file.Parts(*unit)) {
        if (SameType(type, "IFCSIUNIT") || SameType(type, "IFCCONVERSIONBASEDUNIT")) {
            const Value* kind = At(params, 1);
            return kind != nullptr && AsEnum(*kind).value_or("") == "LENGTHUNIT";
        }
    }
    return false;
}

}  // namespace

double MillimetresPerLengthUnit(const StepFile& file) {
    for (const Entity& e : file.Entities()) {
        if (!SameType(file.Type(e), "IFCUNITASSIGNMENT")) {
            continue;
        }
        const std::vector<Value> params = file.Parameters(e);
        for (const std::uint64_t id :
             params.empty() ? std::vector<std::uint64_t>{} : AsRefs(params[0])) {
            if (!IsLengthUnit(file, id)) {
                continue;
            }
            const double millimetres = UnitMillimetres(file, id, 0);
            // The negated test also rejects NaN. Find cannot give null here, since IsLengthUnit
            // already found the entity.
            if (!(millimetres > 0)) {
                const std::size_t line = file.Find(id)->line;
                throw IfcError("IFC model u retku " + std::to_string(line) +
                                   " navodi jedinicu duljine koja se ne može pretvoriti u mm.",
                               line);
            }
            return millimetres;
        }
    }
    throw IfcError("IFC model ne navodi jedinicu duljine (IfcUnitAssignment s LENGTHUNIT).", 0);
}

}  // namespace ifc
