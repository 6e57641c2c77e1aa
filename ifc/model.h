#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "ifc/step_file.h"

namespace ifc {

// The IFC schemas read: IFC2X3, IFC4 (with IFC4X1 and IFC4X2) and IFC4X3 (any addendum).
enum class Schema { Ifc2x3, Ifc4, Ifc4x3 };

// The schema FILE_SCHEMA names. Throws IfcError (naming the header's line) for another one.
Schema SchemaOf(const StepFile& file);

// The relations between objects that the cover needs, indexed in one pass over the file (only
// the relation entities' parameters are parsed). Keys and values are entity numbers.
struct Relations {
    std::unordered_map<std::uint64_t, std::vector<std::uint64_t>>
        propertyRels;                                             // object ->
                                                                  // its IfcRelDefinesByProperties
    std::unordered_map<std::uint64_t, std::uint64_t> typeOf;      // object -> its type object
    std::unordered_map<std::uint64_t, std::uint64_t> materialOf;  // object or type -> material
    std::unordered_map<std::uint64_t, std::uint64_t> storeyOf;    // element -> spatial structure
    std::unordered_map<std::uint64_t, std::vector<std::uint64_t>>
        partsOf;                                               // whole -> parts
                                                               // (IfcRelAggregates, IfcRelNests)
    std::unordered_map<std::uint64_t, std::uint64_t> wholeOf;  // part -> whole
    std::unordered_map<std::uint64_t, std::vector<std::uint64_t>>
        materialPsets;  // material ->
                        // its material property sets
    std::unordered_map<std::uint64_t, std::vector<std::uint64_t>>
        relsOfPset;  // property set ->
                     // the IfcRelDefinesByProperties naming it
    std::unordered_map<std::uint64_t, std::vector<std::uint64_t>>
        psetsOfProperty;  // property ->
                          // the property sets listing it
};

// Indexes the relations of the file.
Relations IndexRelations(const StepFile& file);

// A property's value as read: decoded text (labels, identifiers, enumerations) or a number.
struct PropertyValue {
    std::string text;
    std::optional<double> number;
};

// The properties of an IfcPropertySet, IfcMaterialProperties (IFC4) or
// IfcExtendedMaterialProperties (IFC2X3), by name: single values and the first value of an
// enumerated one.
std::map<std::string, PropertyValue> ReadProperties(const StepFile& file, const Entity& pset);

// The Name of a property set or material property set; empty when it has none.
std::string PsetName(const StepFile& file, const Entity& pset);

// The entity's parameters when it is of type `upper` (a part of a complex instance counts).
std::optional<std::vector<Value>> ParametersIf(const StepFile& file, const Entity& e,
                                               std::string_view upper);

}  // namespace ifc
