/*
 * Maps the header's FILE_SCHEMA to a Schema, indexes in one pass the relation and property-set
 * entities that tie objects to property sets, types, materials, containers and parts, and decodes
 * property sets into maps from name to value. RefAt, RefsAt and TextAt turn a missing parameter,
 * or one of another kind, into 0, an empty list or an empty text, so callers can index parameters
 * by position without checking them first.
 */
#include "ifc/model.h"

#include "ifc/ifc_error.h"

namespace ifc {
namespace {

// Returns 0 when the parameter is missing or is not a reference; the relation maps then file the
// object under key or value 0.
std::uint64_t RefAt(const std::vector<Value>& p, std::size_t index) {
    const Value* v = At(p, index);
    return v != nullptr ? AsRef(*v).value_or(0) : 0;
}

std::vector<std::uint64_t> RefsAt(const std::vector<Value>& p, std::size_t index) {
    const Value* v = At(p, index);
    return v != nullptr ? AsRefs(*v) : std::vector<std::uint64_t>{};
}

std::string TextAt(const std::vector<Value>& p, std::size_t index) {
    const Value* v = At(p, index);
    return v != nullptr ? AsText(*v).value_or("") : "";
}

// Kinds are tried in order: text, then enumeration, then number, then a typed value whose single
// item is an enumeration, which yields that enumeration's text. Anything else gives empty text and
// no number.
PropertyValue ValueOf(const Value& v) {
    PropertyValue value;
    if (const std::optional<std::string> text = AsText(v)) {
        value.text = *text;
    } else if (const std::optional<std::string_view> name = AsEnum(v)) {
        value.text = std::string(*name);
    } else if (const std::optional<double> number = AsNumber(v)) {
        value.number = number;
    } else if (v.kind == Value::Kind::Typed && v.items.size() == 1 &&
               v.items[0].kind == Value::Kind::Enum) {
        value.text = std::string(v.items[0].text);
    }
    return value;
}

}  // namespace

// "IFC2X3" must match exactly. IFC4X1 and IFC4X2 are read as Ifc4, and any name starting "IFC4X3"
// (an addendum such as "IFC4X3_ADD2") is read as Ifc4x3.
Schema SchemaOf(const StepFile& file) {
    const std::string& name = file.SchemaName();
    if (name == "IFC2X3") {
        return Schema::Ifc2x3;
    }
    if (name == "IFC4" || name == "IFC4X1" || name == "IFC4X2" || name.starts_with("IFC4X3")) {
        return name.starts_with("IFC4X3") ? Schema::Ifc4x3 : Schema::Ifc4;
    }
    // The line of the last FILE_SCHEMA header entity, or 0 when there is none, goes into both the
    // message and IfcError::Line.
    std::size_t line = 0;
    for (const Entity& e : file.HeaderEntities()) {
        if (file.Type(e) == "FILE_SCHEMA") {
            line = e.line;
        }
    }
    throw IfcError("IFC shema „" + name + "” (redak " + std::to_string(line) +
                       ") se ne čita; čitaju se IFC2X3, IFC4 i IFC4X3.",
                   line);
}

std::optional<std::vector<Value>> ParametersIf(const StepFile& file, const Entity& e,
                                               std::string_view upper) {
    // A typeLength of 0 marks a complex instance; its parts are searched one by one, and the
    // parameters of the first part whose type matches are returned.
    if (e.typeLength != 0) {
        if (!SameType(file.Type(e), upper)) {
            return std::nullopt;
        }
        return file.Parameters(e);
    }
    for (auto& [type, params] : file.Parts(e)) {
        if (SameType(type, upper)) {
            return std::move(params);
        }
    }
    return std::nullopt;
}

Relations IndexRelations(const StepFile& file, bool forWriting) {
    Relations r;
    for (const Entity& e : file.Entities()) {
        const std::string_view type = file.Type(e);
        // A cheap filter by type name: only IFCREL* and the three property-set kinds are parsed,
        // and every other entity is skipped without parsing its parameters.
        if (type.size() < 8 ||
            !(SameType(type.substr(0, 6), "IFCREL") || SameType(type, "IFCPROPERTYSET") ||
              SameType(type, "IFCMATERIALPROPERTIES") ||
              SameType(type, "IFCEXTENDEDMATERIALPROPERTIES"))) {
            continue;
        }
        // RelatedObjects is parameter 4 and the relating entity is parameter 5, after the four
        // IfcRoot attributes; the same positions are used for the relations below.
        if (SameType(type, "IFCRELDEFINESBYPROPERTIES")) {
            const std::vector<Value> p = file.Parameters(e);
            for (const std::uint64_t object : RefsAt(p, 4)) {
                r.propertyRels[object].push_back(e.id);
            }
            r.relsOfPset[RefAt(p, 5)].push_back(e.id);
        } else if (SameType(type, "IFCRELDEFINESBYTYPE")) {
            const std::vector<Value> p = file.Parameters(e);
            for (const std::uint64_t object : RefsAt(p, 4)) {
                // A plain assignment, so when several relations name an object, the last one in
                // file order wins; the same holds for materialOf and storeyOf.
                r.typeOf[object] = RefAt(p, 5);
            }
        } else if (SameType(type, "IFCRELASSOCIATESMATERIAL")) {
            const std::vector<Value> p = file.Parameters(e);
            for (const std::uint64_t object : RefsAt(p, 4)) {
                r.materialOf[object] = RefAt(p, 5);
            }
        } else if (SameType(type, "IFCRELCONTAINEDINSPATIALSTRUCTURE")) {
            const std::vector<Value> p = file.Parameters(e);
            for (const std::uint64_t element : RefsAt(p, 4)) {
                r.storeyOf[element] = RefAt(p, 5);
            }
        } else if (SameType(type, "IFCRELAGGREGATES") || SameType(type, "IFCRELNESTS")) {
            // For IfcRelAggregates and IfcRelNests the whole is parameter 4 and the parts are
            // parameter 5. One whole gathers parts from every relation, while a part keeps only
            // the last whole.
            const std::vector<Value> p = file.Parameters(e);
            const std::uint64_t whole = RefAt(p, 4);
            for (const std::uint64_t part : RefsAt(p, 5)) {
                r.partsOf[whole].push_back(part);
                r.wholeOf[part] = whole;
            }
        } else if (forWriting && SameType(type, "IFCPROPERTYSET")) {
            for (const std::uint64_t property : RefsAt(file.Parameters(e), 4)) {
                r.psetsOfProperty[property].push_back(e.id);
            }
        } else if (SameType(type, "IFCMATERIALPROPERTIES")) {
            // The material is parameter 3 of IfcMaterialProperties but parameter 0 of
            // IfcExtendedMaterialProperties.
            r.materialPsets[RefAt(file.Parameters(e), 3)].push_back(e.id);
        } else if (SameType(type, "IFCEXTENDEDMATERIALPROPERTIES")) {
            r.materialPsets[RefAt(file.Parameters(e), 0)].push_back(e.id);
        }
    }
    return r;
}

// The Name sits at a different position for each kind (3, 0, 2); any other type gives an empty
// name.
std::string PsetName(const StepFile& file, const Entity& pset) {
    const std::string_view type = file.Type(pset);
    if (SameType(type, "IFCEXTENDEDMATERIALPROPERTIES")) {
        return TextAt(file.Parameters(pset), 3);
    }
    if (SameType(type, "IFCMATERIALPROPERTIES")) {
        return TextAt(file.Parameters(pset), 0);
    }
    if (SameType(type, "IFCPROPERTYSET")) {
        return TextAt(file.Parameters(pset), 2);
    }
    return {};
}

// The property list's position depends on the kind. Properties that are missing from the file, or
// are neither single nor enumerated values, are skipped. When two properties share a name, the
// later one in the list replaces the earlier one in the map.
std::map<std::string, PropertyValue> ReadProperties(const StepFile& file, const Entity& pset) {
    std::vector<std::uint64_t> properties;
    const std::string_view type = file.Type(pset);
    if (SameType(type, "IFCPROPERTYSET")) {
        properties = RefsAt(file.Parameters(pset), 4);
    } else if (SameType(type, "IFCMATERIALPROPERTIES")) {
        properties = RefsAt(file.Parameters(pset), 2);
    } else if (SameType(type, "IFCEXTENDEDMATERIALPROPERTIES")) {
        properties = RefsAt(file.Parameters(pset), 1);
    }
    std::map<std::string, PropertyValue> values;
    for (const std::uint64_t id : properties) {
        const Entity* property = file.Find(id);
        if (property == nullptr) {
            continue;
        }
        const std::string_view propertyType = file.Type(*property);
        const bool single = SameType(propertyType, "IFCPROPERTYSINGLEVALUE");
        if (!single && !SameType(propertyType, "IFCPROPERTYENUMERATEDVALUE")) {
            continue;
        }
        const std::vector<Value> p = file.Parameters(*property);
        const Value* value = At(p, 2);
        // For an enumerated property, parameter 2 is the list of values; only its first item is
        // kept, and an empty list or a non-list drops the property.
        if (value != nullptr && !single) {
            value = value->kind == Value::Kind::List && !value->items.empty() ? &value->items[0]
                                                                              : nullptr;
        }
        if (value != nullptr) {
            // The key is the property's Name; a name that cannot be read as text files the value
            // under "".
            values[TextAt(p, 0)] = ValueOf(*value);
        }
    }
    return values;
}

}  // namespace ifc
