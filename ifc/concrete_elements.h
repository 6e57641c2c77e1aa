#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ifc/model.h"
#include "ifc/step_file.h"

namespace ifc {

// A concrete element of the model with what it states about its cover; lengths in mm.
struct ConcreteElement {
    std::uint64_t id = 0;
    std::string globalId;
    std::string ifcType;  // as the schema spells it: "IfcWall", "IfcSlab", …
    std::string name;     // its Name; empty when it has none
    std::string storey;   // the Name of the spatial structure holding it
    // Pset_ConcreteElementGeneral: the type's, each property overridden by the element's.
    std::string exposureClass;
    std::string strengthClass;  // the pset's, else read from the material ("C30/37")
    bool precast = false;       // ConstructionMethod / CastingMethod says precast
    std::optional<double> coverMm;
    std::optional<double> coverAtMainBarsMm;
    std::optional<double> coverAtLinksMm;
    std::string material;               // the concrete material's Name
    std::optional<double> aggregateMm;  // Pset_MaterialConcrete.MaxAggregateSize
    std::optional<double> mainBarMm;    // the largest MAIN bar related to it
    std::optional<double> linkBarMm;    // the largest LIGATURE or SHEAR bar related to it
};

// An element of a kind the cover applies to that was left out, and why (Croatian).
struct LeftOutElement {
    std::string globalId;
    std::string ifcType;
    std::string name;
    std::string reason;
};

struct ConcreteElements {
    Schema schema = Schema::Ifc4;
    double millimetresPerUnit = 1;
    std::vector<ConcreteElement> elements;  // in file order
    std::vector<LeftOutElement> leftOut;
};

// The concrete elements: walls, slabs, beams, columns, footings, piles, members, plates, stairs
// and their flights, ramps and their flights, roofs (with their standard cases) whose material is
// concrete or not given, and building element proxies whose material is concrete. Throws
// IfcError for an unknown schema, a missing length unit or a broken entity it reads.
ConcreteElements ReadConcreteElements(const StepFile& file);

// True for a material name or category that means concrete ("Stahlbeton C30/37",
// "Concrete, Cast In Situ", "C25 / 30", "Beton").
bool IsConcreteMaterial(const std::string& nameOrCategory);

// The strength class written in a text, as "C30/37" (or "LC25/28"); empty when there is none.
std::string StrengthClassIn(const std::string& text);

}  // namespace ifc
