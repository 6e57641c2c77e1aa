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
    using Ids = std::vector<std::uint64_t>;
    // Object -> its IfcRelDefinesByProperties.
    std::unordered_map<std::uint64_t, Ids> propertyRels;
    // Object -> its type object (IfcRelDefinesByType).
    std::unordered_map<std::uint64_t, std::uint64_t> typeOf;
    // Object or type -> its material, set or usage (IfcRelAssociatesMaterial).
    std::unordered_map<std::uint64_t, std::uint64_t> materialOf;
    // Element -> the spatial structure holding it (IfcRelContainedInSpatialStructure).
    std::unordered_map<std::uint64_t, std::uint64_t> storeyOf;
    // Whole -> its parts, part -> its whole (IfcRelAggregates, IfcRelNests).
    std::unordered_map<std::uint64_t, Ids> partsOf;
    std::unordered_map<std::uint64_t, std::uint64_t> wholeOf;
    // Material -> its material property sets.
    std::unordered_map<std::uint64_t, Ids> materialPsets;
    // Property set -> the IfcRelDefinesByProperties naming it.
    std::unordered_map<std::uint64_t, Ids> relsOfPset;
    // Property -> the property sets listing it (indexed only for writing).
    std::unordered_map<std::uint64_t, Ids> psetsOfProperty;
};

// Indexes the relations of the file; `forWriting` adds psetsOfProperty.
Relations IndexRelations(const StepFile& file, bool forWriting = false);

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
