/*
 * Tests StepFile, the reader for ISO 10303-21 text. It covers the entity index with line numbers
 * and exact byte spans, parameter parsing by kind, complex instances read part by part, ifcZIP and
 * CRLF input, and IfcError messages that name the line. Structural faults are refused when the
 * bytes are loaded. Parameter, schema and unit faults surface only when ReadConcreteElements reads
 * the file.
 */
#include "ifc/step_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ifc/concrete_elements.h"
#include "ifc/ifc_error.h"
#include "tests/support/test_files.h"

namespace {

const std::filesystem::path kData = std::filesystem::path(VS_SOURCE_DIR) / "tests/ifc/data";

// Raw fixture bytes, edited below into broken variants.
std::string Fixture(const char* name) {
    return test_support::Bytes(kData / name);
}

// The first `count` lines of a text, each with its line end.
std::string FirstLines(const std::string& text, int count) {
    std::size_t at = 0;
    for (int i = 0; i < count; ++i) {
        at = text.find('\n', at) + 1;
    }
    return text.substr(0, at);
}

// from must occur in text; only its first occurrence is replaced.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    text.replace(text.find(from), from.size(), to);
    return text;
}

TEST(StepFile, IndexesEntitiesAsSpansOfTheirBytes) {
    const ifc::StepFile file = ifc::StepFile::Open(kData / "zgrada-ifc4.ifc");
    EXPECT_EQ(file.SchemaName(), "IFC4");
    EXPECT_EQ(file.Entities().size(), 59U);
    EXPECT_EQ(file.HighestId(), 141U);
    const ifc::Entity* wall = file.Find(20);
    ASSERT_NE(wall, nullptr);
    EXPECT_EQ(wall->line, 21U);
    EXPECT_EQ(file.Type(*wall), "IFCWALL");
    EXPECT_EQ(
        file.Text(*wall),
        "#20=IFCWALL('1Wz3n8Yc5Dhv2kfPGAbS01',$,'Zid \\X2\\0160\\X0\\1',$,$,$,$,$,.SOLIDWALL.);");
    EXPECT_EQ(file.Find(19), nullptr);
    // Entities out of number order are found too.
    ASSERT_NE(file.Find(140), nullptr);
    EXPECT_EQ(file.Type(*file.Find(140)), "IFCMATERIALLAYERSETUSAGE");
    EXPECT_EQ(file.Newline(), "\n");
    EXPECT_EQ(file.Bytes().substr(file.AppendAt()), "ENDSEC;\nEND-ISO-10303-21;\n");
}

// One entity carries every parameter kind. The quoted string holds ';' and '(', which must not end
// the entity or open a list, and the trailing comment is skipped. AsText undoubles the quote while
// raw keeps the source form.
TEST(StepFile, ParsesEveryKindOfParameter) {
    const ifc::StepFile file = ifc::StepFile::FromBytes(
        "ISO-10303-21;HEADER;FILE_SCHEMA(('IFC4'));ENDSEC;DATA;\n"
        "#1=IFCX( $ ,*,12,-1.5E-3,'a''b;(',.T.,#1,(1,(2)),IFCLABEL('x'),\"0FF\" /* c */);\n"
        "ENDSEC;END-ISO-10303-21;");
    const std::vector<ifc::Value> p = file.Parameters(*file.Find(1));
    using K = ifc::Value::Kind;
    const std::vector<K> kinds{K::Null, K::Derived, K::Integer, K::Real,  K::String,
                               K::Enum, K::Ref,     K::List,    K::Typed, K::Binary};
    ASSERT_EQ(p.size(), kinds.size());
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        EXPECT_EQ(p[i].kind, kinds[i]) << i;
    }
    EXPECT_EQ(ifc::AsNumber(p[3]), -1.5E-3);
    EXPECT_EQ(ifc::AsText(p[4]), "a'b;(");
    EXPECT_EQ(p[4].raw, "'a''b;('");
    EXPECT_EQ(ifc::AsEnum(p[5]), "T");
    EXPECT_EQ(ifc::AsRef(p[6]), 1U);
    EXPECT_EQ(p[7].raw, "(1,(2))");
    EXPECT_EQ(ifc::AsText(p[8]), "x");
}

// #90 has no single type, so Type returns an empty string and Parts yields each part's name and
// parameters in the order shown. parts[1] has 5 parameters, the second being the reference list
// #91 to #93.
TEST(StepFile, ReadsComplexInstancesPartByPart) {
    const ifc::StepFile file = ifc::StepFile::Open(kData / "zgrada-ifc4.ifc");
    const ifc::Entity* curve = file.Find(90);
    ASSERT_NE(curve, nullptr);
    EXPECT_EQ(file.Type(*curve), "");
    const auto parts = file.Parts(*curve);
    std::vector<std::string> names;
    for (const auto& [name, params] : parts) {
        names.emplace_back(name);
    }
    EXPECT_EQ(names, (std::vector<std::string>{
                         "IFCBOUNDEDCURVE", "IFCBSPLINECURVE", "IFCBSPLINECURVEWITHKNOTS",
                         "IFCCURVE", "IFCGEOMETRICREPRESENTATIONITEM",
                         "IFCRATIONALBSPLINECURVEWITHKNOTS", "IFCREPRESENTATIONITEM"}));
    ASSERT_EQ(parts[1].second.size(), 5U);
    EXPECT_EQ(ifc::AsRefs(parts[1].second[1]), (std::vector<std::uint64_t>{91, 92, 93}));
    EXPECT_EQ(parts[5].second[0].raw, "(1.,0.5,1.)");
}

TEST(StepFile, OpensIfcZipAndWindowsLineEnds) {
    const ifc::StepFile zipped = ifc::StepFile::Open(kData / "zgrada-ifc4.ifczip");
    EXPECT_EQ(zipped.Bytes(), Fixture("zgrada-ifc4.ifc"));
    const ifc::StepFile crlf = ifc::StepFile::Open(kData / "zgrada-ifc4x3.ifc");
    EXPECT_EQ(crlf.SchemaName(), "IFC4X3_ADD2");
    EXPECT_EQ(crlf.Newline(), "\r\n");
    EXPECT_EQ(crlf.Find(22)->line, 15U);
}

// A broken input and the IfcError line and message expected for it.
struct BadFile {
    std::string what;
    std::string bytes;
    std::size_t line;
    std::string message;
};

TEST(StepFile, RefusesBadFilesNamingTheLine) {
    const std::string model = Fixture("zgrada-ifc4.ifc");
    const BadFile cases[] = {
        {"cut inside an entity", FirstLines(model, 20) + "#20=IFCWALL('1Wz3n8Y", 21,
         "IFC model je prekinut: zapis koji počinje u retku 21 nije završen znakom „;”."},
        {"cut after an entity", FirstLines(model, 26), 26,
         "IFC model je prekinut iza retka 26: nedostaje završetak „END-ISO-10303-21;”."},
        {"not STEP", "Zid;Ploča\n1;2\n", 1,
         "Datoteka nije IFC model (STEP, ISO 10303-21): redak 1 ne počinje s „ISO-10303-21;”."},
        {"empty", "", 1,
         "Datoteka nije IFC model (STEP, ISO 10303-21): redak 1 ne počinje s „ISO-10303-21;”."},
        {"ifcXML", "\n<?xml version=\"1.0\"?>\n<ifcXML/>", 2,
         "Datoteka je ifcXML (redak 2); čita se IFC model u obliku STEP (.ifc) ili ifcZIP "
         "(.ifczip)."},
        {"missing entity", Replaced(model, "(#20),#21);", "(#20),#99);"), 26,
         "IFC model u retku 26 upućuje na #99, a tog zapisa u modelu nema."},
        {"number twice", Replaced(model, "#61=IFCCOLUMN", "#60=IFCCOLUMN"), 59,
         "IFC model u retku 59 ponovno zapisuje #60 (prvi put u retku 58)."},
        {"no equals sign", Replaced(model, "#24=", "#24 "), 25,
         "IFC model ima neispravan zapis u retku 25."},
        {"parenthesis closed twice", Replaced(model, "'In-Situ'),$);", "'In-Situ')),$);"), 25,
         "IFC model ima neispravan zapis u retku 25."},
    };
    for (const BadFile& c : cases) {
        try {
            ifc::StepFile::FromBytes(c.bytes);
            // Reaching this line means the broken bytes were accepted.
            ADD_FAILURE() << c.what << ": read";
        } catch (const ifc::IfcError& error) {
            EXPECT_EQ(error.Line(), c.line) << c.what;
            EXPECT_EQ(std::string(error.what()), c.message) << c.what;
        }
    }
}

// These files load without error. The missing comma is found only when parameters are parsed, and
// the schema and the length unit are checked only when elements are read. The missing unit is tied
// to no single line, so Line() is 0.
TEST(StepFile, BrokenParametersAreNamedWhenRead) {
    const std::string model = Fixture("zgrada-ifc4.ifc");
    const BadFile cases[] = {
        {"comma missing", Replaced(model, "IFCLABEL('XC4, XF1'),$", "IFCLABEL('XC4, XF1')$"), 23,
         "IFC model ima neispravan zapis u retku 23."},
        {"schema", Replaced(model, "('IFC4')", "('IFC2X2_FINAL')"), 5,
         "IFC shema „IFC2X2_FINAL” (redak 5) se ne čita; čitaju se IFC2X3, IFC4 i IFC4X3."},
        {"no length unit",
         Replaced(model, "#3=IFCUNITASSIGNMENT((#5,#6));", "#3=IFCUNITASSIGNMENT((#6));"), 0,
         "IFC model ne navodi jedinicu duljine (IfcUnitAssignment s LENGTHUNIT)."},
    };
    for (const BadFile& c : cases) {
        const ifc::StepFile file = ifc::StepFile::FromBytes(c.bytes);
        try {
            ifc::ReadConcreteElements(file);
            ADD_FAILURE() << c.what << ": read";
        } catch (const ifc::IfcError& error) {
            EXPECT_EQ(error.Line(), c.line) << c.what;
            EXPECT_EQ(std::string(error.what()), c.message) << c.what;
        }
    }
}

}  // namespace
