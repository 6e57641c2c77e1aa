/*
 * Tests ReadConcreteElements against three fixture models, one each for IFC4, IFC2X3 and IFC4X3.
 * Each element is flattened to one pipe-separated line, and the whole list is compared together
 * with the detected schema and the millimetres-per-unit scale. The strength-class and
 * concrete-material name checks run on bare strings. The length-unit tests wrap hand-written unit
 * assignments in a minimal STEP file read from memory with StepFile::FromBytes.
 */
#include "ifc/concrete_elements.h"

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "ifc/step_file.h"

namespace {

// Fixture paths are rooted at VS_SOURCE_DIR, so the tests do not depend on the working directory.
const std::filesystem::path kData = std::filesystem::path(VS_SOURCE_DIR) / "tests/ifc/data";

// An absent value prints as "-" so it cannot be confused with a written number; present values use
// default stream formatting, e.g. 35.0 prints "35" and 0.05 prints "0.05".
std::string Mm(const std::optional<double>& v) {
    if (!v) {
        return "-";
    }
    std::ostringstream out;
    out << *v;
    return out.str();
}

// One element as a line: type, name, storey, class, strength, precast, covers (cover, main,
// links), material, aggregate, main bar, link bar.
std::string Line(const ifc::ConcreteElement& e) {
    // An empty text field leaves two bars side by side, e.g. "||" for a missing exposure class,
    // unlike the "-" of a missing number.
    return e.ifcType + "|" + e.globalId + "|" + e.name + "|" + e.storey + "|" + e.exposureClass +
           "|" + e.strengthClass + "|" + (e.precast ? "precast" : "in situ") + "|" + Mm(e.coverMm) +
           "|" + Mm(e.coverAtMainBarsMm) + "|" + Mm(e.coverAtLinksMm) + "|" + e.material + "|" +
           Mm(e.aggregateMm) + "|" + Mm(e.mainBarMm) + "|" + Mm(e.linkBarMm);
}

// Kept elements come first, then left-out ones with their reason, each in the model's own order,
// so the expected vectors also pin the order.
std::vector<std::string> Lines(const ifc::ConcreteElements& model) {
    std::vector<std::string> lines;
    for (const ifc::ConcreteElement& e : model.elements) {
        lines.push_back(Line(e));
    }
    for (const ifc::LeftOutElement& e : model.leftOut) {
        lines.push_back("left out " + e.ifcType + "|" + e.globalId + "|" + e.name + "|" + e.reason);
    }
    return lines;
}

// One fixture and everything expected from reading it.
struct Model {
    const char* file;
    ifc::Schema schema;
    // Reading converts covers to millimetres: the IFC2X3 fixture has a scale of 1000 yet its
    // covers still read as 45 and 20.
    double millimetresPerUnit;
    std::vector<std::string> lines;
};

// Two columns sharing one property set both show 40 at the main bars; an element with no concrete
// material, or a non-concrete one, lands in the left-out list instead.
TEST(ConcreteElements, ReadsWhatEachElementStates) {
    const Model models[] = {
        {"zgrada-ifc4.ifc",
         ifc::Schema::Ifc4,
         1,
         {"IfcWall|1Wz3n8Yc5Dhv2kfPGAbS01|Zid Š1|Prizemlje|XC4, XF1|C30/37|in situ|-|35|-|"
          "Stahlbeton C30/37|16|-|-",
          "IfcSlab|2Sl4bXc5Dhv2kfPGAbS01|Ploča P1|Prizemlje|XC1|C25/30|in situ|25|-|-|"
          "Concrete, Cast In Situ|-|-|-",
          "IfcBeam|3Bm0aXc5Dhv2kfPGAbS01|Greda Ø 1|1. kat||C35/45|in situ|-|-|-|Beton "
          "C35/45|-|20|8",
          "IfcColumn|0Cl1aXc5Dhv2kfPGAbS01|Stup S1|Prizemlje|||in situ|-|40|-||-|-|-",
          "IfcColumn|0Cl1aXc5Dhv2kfPGAbS02|Stup S2|Prizemlje|||in situ|-|40|-||-|-|-",
          "IfcBuildingElementProxy|1Pr1aXc5Dhv2kfPGAbS01||Prizemlje||C30/37|in situ|-|-|-|"
          "Stahlbeton C30/37|16|-|-",
          "left out IfcColumn|0St1aXc5Dhv2kfPGAbS01|Stup čelik|materijal „S235” nije beton",
          "left out IfcBuildingElementProxy|1Pr1aXc5Dhv2kfPGAbS02|Ograda|nema materijala (beton)"}},
        {"zgrada-ifc2x3.ifc",
         ifc::Schema::Ifc2x3,
         1000,
         {"IfcWallStandardCase|1Wz3n8Yc5Dhv2kfPGAbS11|Zid podruma Ø|Podrum||C25/30|in situ|-|45|"
          "20|C25 / 30|32|-|-",
          "IfcBeam|3Bm0aXc5Dhv2kfPGAbS11|Greda G1|Podrum||C25/30|in situ|-|-|-|C25 / 30|32|25|10"}},
        {"zgrada-ifc4x3.ifc",
         ifc::Schema::Ifc4x3,
         1,
         {"IfcFooting|2Ft0aXc5Dhv2kfPGAbS21|Temelj Š1|Temelji|XC2||in situ|50|-|-||-|-|-",
          "IfcPlate|2Pl0aXc5Dhv2kfPGAbS21|Prečka|Temelji||C40/50|precast|-|-|-|Beton|-|-|-"}},
    };
    for (const Model& m : models) {
        const ifc::ConcreteElements model =
            ifc::ReadConcreteElements(ifc::StepFile::Open(kData / m.file));
        EXPECT_EQ(model.schema, m.schema) << m.file;
        EXPECT_EQ(model.millimetresPerUnit, m.millimetresPerUnit) << m.file;
        // The whole vector is compared, so an extra, missing or reordered element fails as well.
        EXPECT_EQ(Lines(model), m.lines) << m.file;
    }
}

// Spaces inside a class are dropped ("C25 / 30" gives "C25/30") and the LC prefix is kept. A
// letter before the C ("TC30/37") or extra digits ("C30/3700") yield an empty class. A name with
// no class can still count as concrete by its wording.
TEST(ConcreteElements, KnowsConcreteByNameAndStrengthClass) {
    const std::pair<const char*, const char*> cases[] = {
        {"Stahlbeton C30/37", "C30/37"},
        {"Concrete, Cast In Situ", ""},
        {"C25 / 30", "C25/30"},
        {"LC25/28 lagani", "LC25/28"},
        {"Beton", ""},
        {"TC30/37", ""},
        {"C30/3700", ""},
    };
    for (const auto& [text, strength] : cases) {
        EXPECT_EQ(ifc::StrengthClassIn(text), strength) << text;
    }
    for (const char* concrete :
         {"Stahlbeton C30/37", "Concrete, Cast In Situ", "C25 / 30", "AB beton"}) {
        EXPECT_TRUE(ifc::IsConcreteMaterial(concrete)) << concrete;
    }
    for (const char* other : {"S235", "Steel", "Opeka", "Brick", ""}) {
        EXPECT_FALSE(ifc::IsConcreteMaterial(other)) << other;
    }
}

// A CENTI METRE unit gives 10 mm. A METRE with no prefix gives 1000 even when a time unit is
// listed first in the assignment. A FOOT converted as 0.3048 of a metre gives 0.3048 × 1000 =
// 304.8.
TEST(ConcreteElements, LengthUnitsWithPrefixesAndConversions) {
    const std::string head = "ISO-10303-21;HEADER;FILE_SCHEMA(('IFC4'));ENDSEC;DATA;\n";
    const std::string tail = "ENDSEC;END-ISO-10303-21;\n";
    const std::pair<const char*, double> cases[] = {
        {"#1=IFCUNITASSIGNMENT((#2));#2=IFCSIUNIT(*,.LENGTHUNIT.,.CENTI.,.METRE.);", 10},
        {"#1=IFCUNITASSIGNMENT((#3,#2));#2=IFCSIUNIT(*,.LENGTHUNIT.,$,.METRE.);"
         "#3=IFCSIUNIT(*,.TIMEUNIT.,.MILLI.,.SECOND.);",
         1000},
        {"#1=IFCUNITASSIGNMENT((#2));#2=IFCCONVERSIONBASEDUNIT(#3,.LENGTHUNIT.,'FOOT',#4);"
         "#3=IFCDIMENSIONALEXPONENTS(1,0,0,0,0,0,0);"
         "#4=IFCMEASUREWITHUNIT(IFCLENGTHMEASURE(0.3048),#5);"
         "#5=IFCSIUNIT(*,.LENGTHUNIT.,$,.METRE.);",
         304.8},
    };
    for (const auto& [units, millimetres] : cases) {
        const ifc::StepFile file = ifc::StepFile::FromBytes(head + units + "\n" + tail);
        // EXPECT_DOUBLE_EQ allows the rounding that 0.3048 × 1000 can carry.
        EXPECT_DOUBLE_EQ(ifc::ReadConcreteElements(file).millimetresPerUnit, millimetres) << units;
    }
}

}  // namespace
