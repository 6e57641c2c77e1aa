/*
 * Reads the concrete elements out of a parsed STEP file. Every entity whose type matches the
 * element table becomes a ConcreteElement carrying its global id, name, storey, concrete pset
 * values, concrete material and aggregate size, strength class, and largest main and link bar
 * diameters. A Reader holds the relation index and the millimetres-per-unit factor that scales
 * every length. For each element, Element fills the record and sets hasPset_ and firstMaterial_,
 * which ReasonToLeaveOut then reads, so the two calls must stay in that order. An element goes to
 * leftOut only when it has neither a concrete material nor the concrete pset, and it either has
 * some first material or is a proxy.
 */
#include "ifc/concrete_elements.h"

#include <algorithm>
#include <array>
#include <set>
#include <string_view>
#include <utility>

#include "ifc/units.h"

namespace ifc {
namespace {

// Merge reads properties only from a pset whose name equals this exactly.
constexpr std::string_view kConcretePset = "Pset_ConcreteElementGeneral";
// A proxy with no material at all is left out; any other element type with no material is kept.
constexpr std::string_view kProxy = "IfcBuildingElementProxy";

// The element types the cover applies to, as the schema spells them.
constexpr std::array<std::string_view, 22> kElementTypes{"IfcWall",
                                                         "IfcWallStandardCase",
                                                         "IfcSlab",
                                                         "IfcSlabStandardCase",
                                                         "IfcBeam",
                                                         "IfcBeamStandardCase",
                                                         "IfcColumn",
                                                         "IfcColumnStandardCase",
                                                         "IfcFooting",
                                                         "IfcPile",
                                                         "IfcMember",
                                                         "IfcMemberStandardCase",
                                                         "IfcPlate",
                                                         "IfcPlateStandardCase",
                                                         "IfcStair",
                                                         "IfcStairFlight",
                                                         "IfcRamp",
                                                         "IfcRampFlight",
                                                         "IfcRoof",
                                                         "IfcBuildingElementProxy",
                                                         "IfcWallElementedCase",
                                                         "IfcSlabElementedCase"};

// ASCII-only uppercasing: bytes outside a-z, including every byte of a multibyte UTF-8 character,
// pass through unchanged, so the result does not depend on the locale.
std::string Upper(std::string_view s) {
    std::string upper(s);
    std::transform(upper.begin(), upper.end(), upper.begin(), [](char c) {
        return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    });
    return upper;
}

// The ASCII lowercase twin of Upper, used so that a material named "Beton" or "CONCRETE" still
// matches the lowercase words.
std::string Lower(std::string_view s) {
    std::string lower(s);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    });
    return lower;
}

// Returns the table's own spelling for a file type, tested in table order with the first match
// winning, or an empty view for a type the cover does not apply to. The view points into the
// constexpr table, so it outlives the entity.
std::string_view ElementType(std::string_view type) {
    for (const std::string_view known : kElementTypes) {
        if (SameType(type, Upper(known))) {
            return known;
        }
    }
    return {};
}

// Gives an empty string both when the parameter is absent and when it is not text, so callers
// cannot tell the two apart.
std::string TextAt(const std::vector<Value>& p, std::size_t index) {
    const Value* v = At(p, index);
    return v != nullptr ? AsText(*v).value_or("") : "";
}

// Zero stands for no reference; Storey stops its walk on it.
std::uint64_t RefAt(const std::vector<Value>& p, std::size_t index) {
    const Value* v = At(p, index);
    return v != nullptr ? AsRef(*v).value_or(0) : 0;
}

class Reader {
public:
    // The relations are indexed once per file here. file_ is only a reference, so the StepFile
    // must outlive the Reader.
    Reader(const StepFile& file, double mmPerUnit)
        : file_(file), relations_(IndexRelations(file)), mm_(mmPerUnit) {}

    void Read(ConcreteElements& out) {
        for (const Entity& e : file_.Entities()) {
            const std::string_view type = ElementType(file_.Type(e));
            if (type.empty()) {
                continue;
            }
            // Element resets hasPset_ and firstMaterial_, which ReasonToLeaveOut reads next, so
            // this order is required.
            ConcreteElement element = Element(e, type);
            const std::string reason = ReasonToLeaveOut(element, type);
            if (reason.empty()) {
                out.elements.push_back(std::move(element));
            } else {
                out.leftOut.push_back({element.globalId, element.ifcType, element.name, reason});
            }
        }
    }

private:
    // Parameter 0 is taken as the global id and parameter 2 as the name, as in the IFC root entity
    // layout.
    ConcreteElement Element(const Entity& e, std::string_view type) {
        const std::vector<Value> p = file_.Parameters(e);
        ConcreteElement element;
        element.id = e.id;
        element.ifcType = std::string(type);
        element.globalId = TextAt(p, 0);
        element.name = TextAt(p, 2);
        element.storey = Storey(e.id);
        // Cleared before ConcretePset because Merge only ever sets it, and otherwise the previous
        // element's value would carry over.
        hasPset_ = false;
        ApplyPset(element, ConcretePset(e.id));
        const std::vector<std::uint64_t> materials = Materials(e.id);
        for (const std::uint64_t id : materials) {
            const Entity* material = file_.Find(id);
            const std::vector<Value> mp = file_.Parameters(*material);
            const std::string name = TextAt(mp, 0);
            // Only the first concrete material is kept. Both its name and its parameter 2 are
            // tested, so a material with a non-concrete name but a concrete category still counts.
            if (element.material.empty() &&
                (IsConcreteMaterial(name) || IsConcreteMaterial(TextAt(mp, 2)))) {
                element.material = name;
                element.aggregateMm = Aggregate(id);
            }
        }
        // The first material's name is stored whether or not it is concrete; ReasonToLeaveOut
        // names it in its message.
        firstMaterial_.clear();
        if (!materials.empty()) {
            firstMaterial_ = TextAt(file_.Parameters(*file_.Find(materials.front())), 0);
        }
        // A class from the pset wins; otherwise one found in the material name is used, for
        // example "Beton C30/37" gives "C30/37".
        if (element.strengthClass.empty()) {
            element.strengthClass = StrengthClassIn(element.material);
        }
        Bars(e.id, element);
        return element;
    }

    // Empty means keep. A concrete material or the concrete pset keeps the element. A first
    // material that is not concrete gives a message naming it. A proxy with no material gives a
    // fixed message. Any other type with no material is kept.
    std::string ReasonToLeaveOut(const ConcreteElement& element, std::string_view type) const {
        if (!element.material.empty() || hasPset_) {
            return {};
        }
        if (!firstMaterial_.empty()) {
            return "materijal „" + firstMaterial_ + "” nije beton";
        }
        return type == kProxy ? "nema materijala (beton)" : std::string();
    }

    std::string Storey(std::uint64_t id) const {
        // Climbs up to eight whole-of links until an id with a storey is found, so a bar inside an
        // assembly inside a storey still reaches the storey. Parameter 2 of the storey, its name,
        // is returned.
        for (int depth = 0; depth < 8 && id != 0; ++depth) {
            if (const auto it = relations_.storeyOf.find(id); it != relations_.storeyOf.end()) {
                const Entity* storey = file_.Find(it->second);
                return storey != nullptr ? TextAt(file_.Parameters(*storey), 2) : std::string();
            }
            const auto whole = relations_.wholeOf.find(id);
            id = whole != relations_.wholeOf.end() ? whole->second : 0;
        }
        return {};
    }

    // The properties of the type's pset, each overridden by the element's own.
    std::map<std::string, PropertyValue> ConcretePset(std::uint64_t id) {
        std::map<std::string, PropertyValue> values;
        if (const auto type = relations_.typeOf.find(id); type != relations_.typeOf.end()) {
            if (const Entity* t = file_.Find(type->second)) {
                const std::vector<Value> p = file_.Parameters(*t);
                // Type psets sit at parameter 5. They are merged first, so the element's own psets
                // merged afterwards overwrite any property of the same name.
                const Value* psets = At(p, 5);
                for (const std::uint64_t pset :
                     psets != nullptr ? AsRefs(*psets) : std::vector<std::uint64_t>{}) {
                    Merge(values, pset);
                }
            }
        }
        if (const auto rels = relations_.propertyRels.find(id);
            rels != relations_.propertyRels.end()) {
            for (const std::uint64_t rel : rels->second) {
                // Parameter 5 of each property relation is the pset it assigns.
                Merge(values, RefAt(file_.Parameters(*file_.Find(rel)), 5));
            }
        }
        return values;
    }

    void Merge(std::map<std::string, PropertyValue>& values, std::uint64_t psetId) {
        const Entity* pset = file_.Find(psetId);
        // A pset with any other name contributes nothing and does not set hasPset_.
        if (pset == nullptr || PsetName(file_, *pset) != kConcretePset) {
            return;
        }
        // Set even when the pset holds no properties, which alone keeps the element from being
        // left out.
        hasPset_ = true;
        for (auto& [name, value] : ReadProperties(file_, *pset)) {
            values[name] = std::move(value);
        }
    }

    void ApplyPset(ConcreteElement& element,
                   const std::map<std::string, PropertyValue>& values) const {
        auto text = [&values](const char* name) {
            const auto it = values.find(name);
            return it != values.end() ? it->second.text : std::string();
        };
        // Multiplies by mm_, so a ConcreteCover of 0.045 in a metre-based file (mm_ = 1000)
        // becomes 45. A missing or non-numeric value stays unset.
        auto length = [&values, this](const char* name) -> std::optional<double> {
            const auto it = values.find(name);
            if (it == values.end() || !it->second.number) {
                return std::nullopt;
            }
            return *it->second.number * mm_;
        };
        element.exposureClass = text("ExposureClass");
        const std::string strength = text("StrengthClass");
        // The raw text is kept when no class can be recognised in it.
        element.strengthClass =
            StrengthClassIn(strength).empty() ? strength : StrengthClassIn(strength);
        // Both properties are joined and upper-cased, so a substring such as "precast" in either
        // one marks the element as precast.
        const std::string method = Upper(text("ConstructionMethod") + " " + text("CastingMethod"));
        element.precast = method.find("PRECAST") != std::string::npos ||
                          method.find("PREFAB") != std::string::npos ||
                          method.find("MONTA") != std::string::npos;
        element.coverMm = length("ConcreteCover");
        element.coverAtMainBarsMm = length("ConcreteCoverAtMainBars");
        element.coverAtLinksMm = length("ConcreteCoverAtLinks");
    }

    // The IfcMaterial entities of an element (or else of its type), through layer, profile and
    // constituent sets and lists.
    std::vector<std::uint64_t> Materials(std::uint64_t id) const {
        std::vector<std::uint64_t> materials;
        // The element's own material association is looked up first, and the type's only when the
        // element has none.
        auto it = relations_.materialOf.find(id);
        if (it == relations_.materialOf.end()) {
            if (const auto type = relations_.typeOf.find(id); type != relations_.typeOf.end()) {
                it = relations_.materialOf.find(type->second);
            }
        }
        if (it != relations_.materialOf.end()) {
            Collect(it->second, materials, 0);
        }
        return materials;
    }

    void Collect(std::uint64_t id, std::vector<std::uint64_t>& materials, int depth) const {
        const Entity* e = file_.Find(id);
        // The depth cap of 6 ends cyclic or very deep set chains; an unknown id is skipped.
        if (e == nullptr || depth > 6) {
            return;
        }
        const std::string type = Upper(file_.Type(*e));
        if (type == "IFCMATERIAL") {
            materials.push_back(id);
            return;
        }
        // An entity with typeLength 0 is not parsed, so follow finds nothing to follow.
        const std::vector<Value> p =
            e->typeLength != 0 ? file_.Parameters(*e) : std::vector<Value>{};
        // A parameter is followed whether it holds one reference or a list of references.
        auto follow = [&](std::size_t index) {
            const Value* v = At(p, index);
            if (v == nullptr) {
                return;
            }
            if (const auto ref = AsRef(*v)) {
                Collect(*ref, materials, depth + 1);
            }
            for (const std::uint64_t ref : AsRefs(*v)) {
                Collect(ref, materials, depth + 1);
            }
        };
        if (type == "IFCMATERIALLAYERSETUSAGE" || type == "IFCMATERIALPROFILESETUSAGE" ||
            type == "IFCMATERIALPROFILESETUSAGETAPERING" || type == "IFCMATERIALLAYERSET" ||
            type == "IFCMATERIALLAYER" || type == "IFCMATERIALLIST" ||
            type == "IFCMATERIALLAYERWITHOFFSETS") {
            // These set, usage and layer types hold their link at parameter 0.
            follow(0);
        } else if (type == "IFCMATERIALPROFILESET" || type == "IFCMATERIALPROFILE" ||
                   type == "IFCMATERIALCONSTITUENTSET" || type == "IFCMATERIALCONSTITUENT" ||
                   type == "IFCMATERIALPROFILEWITHOFFSETS") {
            // These profile and constituent types hold it at parameter 2.
            follow(2);
        }
    }

    // Returns the first numeric MaxAggregateSize found in a Pset_MaterialConcrete of the material,
    // scaled to millimetres.
    std::optional<double> Aggregate(std::uint64_t material) const {
        const auto it = relations_.materialPsets.find(material);
        if (it == relations_.materialPsets.end()) {
            return std::nullopt;
        }
        for (const std::uint64_t id : it->second) {
            const Entity* pset = file_.Find(id);
            if (PsetName(file_, *pset) != "Pset_MaterialConcrete") {
                continue;
            }
            const auto values = ReadProperties(file_, *pset);
            if (const auto v = values.find("MaxAggregateSize");
                v != values.end() && v->second.number) {
                return *v->second.number * mm_;
            }
        }
        return std::nullopt;
    }

    // Bars aggregated or nested under the element (two levels deep), or beside it in the
    // element assembly it is part of.
    void Bars(std::uint64_t id, ConcreteElement& element) const {
        // seen keeps a part that is reachable twice, for example through the element and its
        // assembly, from being counted again.
        std::set<std::uint64_t> seen;
        std::vector<std::uint64_t> wholes{id};
        if (const auto whole = relations_.wholeOf.find(id); whole != relations_.wholeOf.end()) {
            const Entity* w = file_.Find(whole->second);
            if (w != nullptr && SameType(file_.Type(*w), "IFCELEMENTASSEMBLY")) {
                wholes.push_back(whole->second);
            }
        }
        // An index loop is used because wholes grows during the walk, which would invalidate
        // range-for iterators. Only the element's own parts (i == 0) are appended, giving two
        // levels below the element and one below the assembly; 64 caps the list.
        for (std::size_t i = 0; i < wholes.size(); ++i) {
            const auto parts = relations_.partsOf.find(wholes[i]);
            if (parts == relations_.partsOf.end()) {
                continue;
            }
            for (const std::uint64_t part : parts->second) {
                if (!seen.insert(part).second) {
                    continue;
                }
                Bar(part, element);
                if (i == 0 && wholes.size() < 64) {
                    wholes.push_back(part);
                }
            }
        }
    }

    void Bar(std::uint64_t id, ConcreteElement& element) const {
        const Entity* bar = file_.Find(id);
        if (bar == nullptr || !SameType(file_.Type(*bar), "IFCREINFORCINGBAR")) {
            return;
        }
        const std::vector<Value> p = file_.Parameters(*bar);
        // On the bar itself, parameter 9 is read as the diameter and parameter 12 as the role
        // enum.
        std::optional<double> diameter = At(p, 9) != nullptr ? AsNumber(p[9]) : std::nullopt;
        std::string role = At(p, 12) != nullptr ? std::string(AsEnum(p[12]).value_or("")) : "";
        if (const auto type = relations_.typeOf.find(id); type != relations_.typeOf.end()) {
            const Entity* t = file_.Find(type->second);
            if (t != nullptr && SameType(file_.Type(*t), "IFCREINFORCINGBARTYPE")) {
                const std::vector<Value> tp = file_.Parameters(*t);
                // The type's parameters 10 and 9 fill only what the bar itself left missing or
                // generic.
                if (!diameter && At(tp, 10) != nullptr) {
                    diameter = AsNumber(tp[10]);
                }
                if ((role.empty() || role == "NOTDEFINED" || role == "USERDEFINED") &&
                    At(tp, 9) != nullptr) {
                    role = std::string(AsEnum(tp[9]).value_or(""));
                }
            }
        }
        if (!diameter) {
            return;
        }
        const double mm = *diameter * mm_;
        // Any other role binds to dummy_, and the address check below leaves it untouched, so such
        // bars are ignored.
        std::optional<double>& slot = role == "MAIN" ? element.mainBarMm
                                      : (role == "LIGATURE" || role == "SHEAR" || role == "STUD")
                                          ? element.linkBarMm
                                          : dummy_;
        // Keeps the largest diameter per slot: bars of 12, 16 and 10 leave 16.
        if (&slot != &dummy_ && (!slot || *slot < mm)) {
            slot = mm;
        }
    }

    const StepFile& file_;
    Relations relations_;
    double mm_;
    // Per-element state written by Element and Merge, read by ReasonToLeaveOut.
    bool hasPset_ = false;
    std::string firstMaterial_;
    // A sink for bar roles that are neither main nor link. It is mutable so that the const Bar can
    // bind a reference to it.
    mutable std::optional<double> dummy_;
};

}  // namespace

// A case-insensitive substring test against the listed words; otherwise a recognisable strength
// class in the text also makes it concrete.
bool IsConcreteMaterial(const std::string& nameOrCategory) {
    const std::string lower = Lower(nameOrCategory);
    for (const std::string_view word :
         {"beton", "concrete", "b\xC3\xA9ton", "hormig", "calcestruzzo"}) {
        if (lower.find(word) != std::string::npos) {
            return true;
        }
    }
    return !StrengthClassIn(nameOrCategory).empty();
}

std::string StrengthClassIn(const std::string& text) {
    // Skips leading spaces, then takes at most three digits, and leaves at on the first byte it
    // did not take.
    auto digitsAt = [&text](std::size_t& at) {
        while (at < text.size() && text[at] == ' ') {
            ++at;
        }
        const std::size_t start = at;
        while (at < text.size() && at - start < 3 && text[at] >= '0' && text[at] <= '9') {
            ++at;
        }
        return text.substr(start, at - start);
    };
    // Matching is case-sensitive on 'C'. Trace for "LC 25 / 28": the C at 1 follows 'L', so the
    // result is light; "25" and "28" are read around the slash, giving "LC25/28".
    for (std::size_t c = text.find('C'); c != std::string::npos; c = text.find('C', c + 1)) {
        const bool light = c > 0 && text[c - 1] == 'L';
        const std::size_t before = light ? c - 1 : c;
        // A letter or digit just before the class rejects it, so the C in "XC3" is never read as a
        // strength class.
        if (before > 0 && std::isalnum(static_cast<unsigned char>(text[before - 1]))) {
            continue;
        }
        std::size_t at = c + 1;
        const std::string cylinder = digitsAt(at);
        while (at < text.size() && text[at] == ' ') {
            ++at;
        }
        if (cylinder.empty() || at >= text.size() || text[at] != '/') {
            continue;
        }
        ++at;
        const std::string cube = digitsAt(at);
        // A fourth digit after the cube strength rejects the match, so "C30/3700" gives nothing.
        if (cube.empty() || (at < text.size() && text[at] >= '0' && text[at] <= '9')) {
            continue;
        }
        return (light ? "LC" : "C") + cylinder + "/" + cube;
    }
    return {};
}

ConcreteElements ReadConcreteElements(const StepFile& file) {
    ConcreteElements out;
    // Schema and unit are set before reading, because Reader scales every length by the unit
    // factor.
    out.schema = SchemaOf(file);
    out.millimetresPerUnit = MillimetresPerLengthUnit(file);
    Reader(file, out.millimetresPerUnit).Read(out);
    return out;
}

}  // namespace ifc
