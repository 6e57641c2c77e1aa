/*
 * Tests PatchCovers, which writes cover and exposure properties into an IFC model and returns new
 * bytes. Input and output are diffed line by line on the assumption that existing lines change
 * only in place and new entities come in one run before the data section's end. Read-back tests
 * parse the output again with ReadConcreteElements and check the values. Other tests cover unit
 * scaling, IFC2X3 property limits, CRLF line ends, and WritePatchedModel refusing any output path
 * that reaches its input.
 */
#include "ifc/patch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "ifc/concrete_elements.h"
#include "ifc/global_id.h"
#include "ifc/ifc_error.h"
#include "ifc/step_file.h"
#include "tests/support/test_files.h"

namespace {

const std::filesystem::path kData = std::filesystem::path(VS_SOURCE_DIR) / "tests/ifc/data";

// The timestamp and the second string reappear in the rewritten FILE_NAME header, so fixing them
// keeps the expected header text exact.
const ifc::PatchOptions kOptions{"2026-12-17T14:30:00", "Valdorin sloj betona 1.0", 42};

// Splits on '\n' only, so a '\r' stays at the end of each line. A final newline adds no empty
// line, and empty text gives no lines, e.g. "a\nb\n" gives {"a", "b"}.
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = text.find('\n', at);
        lines.push_back(text.substr(at, end == std::string::npos ? std::string::npos : end - at));
        at = end == std::string::npos ? text.size() : end + 1;
    }
    return lines;
}

// The line diff of two texts whose lines are changed in place or inserted in one run before
// the input's line `insertAt` (1-based): the changed lines by input line number, and the run.
struct LineDiff {
    std::map<std::size_t, std::string> changed;
    std::vector<std::string> added;
};

// Input line i (0-based) is compared with output line i before the insertion point and with output
// line i + added from there on. For example, with insertAt 141 and 9 added, input index 140 pairs
// with output index 149. If the output is shorter, a failure is recorded and an empty diff
// returned.
LineDiff Diff(const std::string& input, const std::string& output, std::size_t insertAt) {
    const std::vector<std::string> in = SplitLines(input);
    const std::vector<std::string> out = SplitLines(output);
    LineDiff diff;
    if (out.size() < in.size()) {
        ADD_FAILURE() << "lines were lost";
        return diff;
    }
    const std::size_t added = out.size() - in.size();
    for (std::size_t i = 0; i < in.size(); ++i) {
        // i + 1 is the 1-based line number, so only lines strictly above insertAt keep their
        // index.
        const std::size_t o = i + 1 < insertAt ? i : i + added;
        if (in[i] != out[o]) {
            diff.changed[i + 1] = out[o];
        }
    }
    // The added run starts at output index insertAt - 1, where the insertion line itself used to
    // be.
    diff.added.assign(out.begin() + static_cast<std::ptrdiff_t>(insertAt - 1),
                      out.begin() + static_cast<std::ptrdiff_t>(insertAt - 1 + added));
    return diff;
}

// The added lines with each new GlobalId checked (valid, unique, not one of the input's) and
// then written as "<guid>".
std::vector<std::string> WithoutGlobalIds(std::vector<std::string> lines,
                                          const std::string& input) {
    std::set<std::string> seen;
    for (std::string& line : lines) {
        // In the two entity kinds checked below, the GlobalId is the first attribute, i.e. the 22
        // characters after the first "('".
        const std::size_t at = line.find("('");
        if (line.find("IFCPROPERTYSET(") == std::string::npos &&
            line.find("IFCRELDEFINESBYPROPERTIES(") == std::string::npos) {
            continue;
        }
        const std::string id = line.substr(at + 2, 22);
        EXPECT_TRUE(ifc::IsValidGlobalId(id)) << line;
        EXPECT_TRUE(seen.insert(id).second) << line;
        // Searching the whole input text ensures a new id repeats no id already in the model.
        EXPECT_EQ(input.find(id), std::string::npos) << line;
        // New ids are random, so they are masked before the lines are compared with fixed text.
        line.replace(at + 2, 22, "<guid>");
    }
    return lines;
}

// Looks an element up by GlobalId in a model read back from patched bytes.
const ifc::ConcreteElement& ByGlobalId(const ifc::ConcreteElements& model, const std::string& id) {
    const auto it = std::find_if(model.elements.begin(), model.elements.end(),
                                 [&](const ifc::ConcreteElement& e) { return e.globalId == id; });
    EXPECT_NE(it, model.elements.end()) << id;
    return *it;
}

// The updates are main bars, links, cover and exposure in that order; nullopt or an empty exposure
// writes nothing. The wall's own set is edited in place: #22 and #23 are rewritten and #142 and
// #143 are appended to #21's list. The slab, whose covers come from its type, gets its own set
// #146 and relation #147. The column is removed from the shared relation #64 and given #149 and
// #150. The unknown id is only reported.
TEST(Patch, ChangesOnlyTheCoverLinesAndAppendsTheNewOnes) {
    const ifc::StepFile file = ifc::StepFile::Open(kData / "zgrada-ifc4.ifc");
    const std::vector<ifc::CoverUpdate> updates{
        {"1Wz3n8Yc5Dhv2kfPGAbS01", 45, 35, 35, "XC4"},                  // its own pset
        {"2Sl4bXc5Dhv2kfPGAbS01", 30, std::nullopt, 20, ""},            // the pset on its type only
        {"0Cl1aXc5Dhv2kfPGAbS01", 45, std::nullopt, std::nullopt, ""},  // a shared pset
        {"0000000000000000000000", 45, std::nullopt, std::nullopt, ""},
    };
    const ifc::PatchResult result = ifc::PatchCovers(file, updates, kOptions);
    EXPECT_EQ(result.notFound, std::vector<std::string>{"0000000000000000000000"});
    // Four entities changed (#21, #22, #23, #64) and nine added (#142 to #150); the header line is
    // not counted as an entity.
    EXPECT_EQ(result.changedEntities, 4U);
    EXPECT_EQ(result.addedEntities, 9U);

    // New entities go before the line at AppendAt, the ENDSEC that closes the data section, and
    // are numbered from HighestId + 1, i.e. 142.
    const LineDiff diff = Diff(file.Bytes(), result.bytes, file.LineOf(file.AppendAt()));
    const std::map<std::size_t, std::string> changed{
        {4,
         "FILE_NAME('zgrada-ifc4.ifc','2026-12-17T14:30:00',('Arhitekt'),('Ured'),"
         "'Pretvornik 1.0','Valdorin sloj betona 1.0','');"},
        {22,
         "#21=IFCPROPERTYSET('1Wz3n8Yc5Dhv2kfPGAbS02',$,'Pset_ConcreteElementGeneral',$,"
         "(#22,#23,#24,#142,#143));"},
        {23, "#22=IFCPROPERTYSINGLEVALUE('ExposureClass',$,IFCLABEL('XC4'),$);"},
        {24,
         "#23=IFCPROPERTYSINGLEVALUE('ConcreteCoverAtMainBars',$,IFCPOSITIVELENGTHMEASURE(45.),$)"
         ";"},
        {62, "#64=IFCRELDEFINESBYPROPERTIES('0Cl1aXc5Dhv2kfPGAbS04',$,$,$,(#61),#62);"},
    };
    EXPECT_EQ(diff.changed, changed);
    const std::vector<std::string> added{
        "#142=IFCPROPERTYSINGLEVALUE('ConcreteCoverAtLinks',$,IFCPOSITIVELENGTHMEASURE(35.),$);",
        "#143=IFCPROPERTYSINGLEVALUE('ConcreteCover',$,IFCPOSITIVELENGTHMEASURE(35.),$);",
        "#144=IFCPROPERTYSINGLEVALUE('ConcreteCoverAtMainBars',$,IFCPOSITIVELENGTHMEASURE(30.),$);",
        "#145=IFCPROPERTYSINGLEVALUE('ConcreteCover',$,IFCPOSITIVELENGTHMEASURE(20.),$);",
        "#146=IFCPROPERTYSET('<guid>',$,'Pset_ConcreteElementGeneral',$,(#144,#145));",
        "#147=IFCRELDEFINESBYPROPERTIES('<guid>',$,$,$,(#30),#146);",
        "#148=IFCPROPERTYSINGLEVALUE('ConcreteCoverAtMainBars',$,IFCPOSITIVELENGTHMEASURE(45.),$);",
        "#149=IFCPROPERTYSET('<guid>',$,'Pset_ConcreteElementGeneral',$,(#148));",
        "#150=IFCRELDEFINESBYPROPERTIES('<guid>',$,$,$,(#60),#149);",
    };
    EXPECT_EQ(WithoutGlobalIds(diff.added, file.Bytes()), added);
}

// Reading the output back must give exactly the covers that were written. The slab's own cover of
// 20 wins over the 25 from its type, and its strength class from the material is unaffected.
TEST(Patch, TheModelReadBackGivesTheWrittenCovers) {
    const ifc::StepFile file = ifc::StepFile::Open(kData / "zgrada-ifc4.ifc");
    const ifc::PatchResult result =
        ifc::PatchCovers(file,
                         {{"1Wz3n8Yc5Dhv2kfPGAbS01", 45, 35, 35, "XC4"},
                          {"2Sl4bXc5Dhv2kfPGAbS01", 30, std::nullopt, 20, "XC3"},
                          {"0Cl1aXc5Dhv2kfPGAbS01", 45, 30, std::nullopt, ""}},
                         kOptions);
    const ifc::ConcreteElements model =
        ifc::ReadConcreteElements(ifc::StepFile::FromBytes(result.bytes));
    struct Expected {
        const char* id;
        std::optional<double> main, links, cover;
        const char* exposure;
    };
    const Expected expected[] = {
        {"1Wz3n8Yc5Dhv2kfPGAbS01", 45, 35, 35, "XC4"},
        {"2Sl4bXc5Dhv2kfPGAbS01", 30, std::nullopt, 20, "XC3"},
        {"0Cl1aXc5Dhv2kfPGAbS01", 45, 30, std::nullopt, ""},
        {"0Cl1aXc5Dhv2kfPGAbS02", 40, std::nullopt, std::nullopt, ""},  // its share untouched
    };
    for (const Expected& e : expected) {
        const ifc::ConcreteElement& element = ByGlobalId(model, e.id);
        EXPECT_EQ(element.coverAtMainBarsMm, e.main) << e.id;
        EXPECT_EQ(element.coverAtLinksMm, e.links) << e.id;
        EXPECT_EQ(element.coverMm, e.cover) << e.id;
        EXPECT_EQ(element.exposureClass, e.exposure) << e.id;
    }
    EXPECT_EQ(ByGlobalId(model, "2Sl4bXc5Dhv2kfPGAbS01").strengthClass, "C25/30");
}

// The IFC2X3 model is in metres (1000 mm per unit), so 50 mm is written as 0.05 and 40 as 0.04.
// Only ConcreteCoverAtLinks is appended here: no ConcreteCover or ExposureClass line is written
// for this schema even though the update gives both.
TEST(Patch, WritesInTheModelsUnitAndOnlyWhatItsSchemaKnows) {
    const ifc::StepFile file = ifc::StepFile::Open(kData / "zgrada-ifc2x3.ifc");
    const ifc::PatchResult result =
        ifc::PatchCovers(file, {{"1Wz3n8Yc5Dhv2kfPGAbS11", 50, 40, 40, "XC2"}}, kOptions);
    const LineDiff diff = Diff(file.Bytes(), result.bytes, file.LineOf(file.AppendAt()));
    const std::map<std::size_t, std::string> changed{
        {4,
         "FILE_NAME('zgrada-ifc2x3.ifc','2026-12-17T14:30:00',(''),(''),'Pretvornik 0.9',"
         "'Valdorin sloj betona 1.0','');"},
        {25,
         "#26=IFCPROPERTYSET('1Wz3n8Yc5Dhv2kfPGAbS15',#5,'Pset_ConcreteElementGeneral',$,(#27,#44))"
         ";"},
        {26,
         "#27=IFCPROPERTYSINGLEVALUE('ConcreteCoverAtMainBars',$,IFCPOSITIVELENGTHMEASURE(0.05),$)"
         ";"},
    };
    EXPECT_EQ(diff.changed, changed);
    EXPECT_EQ(diff.added,
              std::vector<std::string>{"#44=IFCPROPERTYSINGLEVALUE('ConcreteCoverAtLinks',$,"
                                       "IFCPOSITIVELENGTHMEASURE(0.04),$);"});
    const ifc::ConcreteElement wall =
        ifc::ReadConcreteElements(ifc::StepFile::FromBytes(result.bytes)).elements.at(0);
    // Reading back divides by the same scale, so the written metres come back as the given
    // millimetres.
    EXPECT_EQ(wall.coverAtMainBarsMm, 50);
    EXPECT_EQ(wall.coverAtLinksMm, 40);
}

// The IFC4X3 fixture uses CRLF line ends.
TEST(Patch, NewLinesTakeTheFilesLineEnds) {
    const ifc::StepFile file = ifc::StepFile::Open(kData / "zgrada-ifc4x3.ifc");
    const ifc::PatchResult result =
        ifc::PatchCovers(file, {{"2Pl0aXc5Dhv2kfPGAbS21", 40, 30, 30, "XC4, XF1"}}, kOptions);
    EXPECT_EQ(result.addedEntities, 4U);
    const std::string& out = result.bytes;
    // Equal counts hold only if every '\n', old or new, is paired with a '\r'.
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), std::count(out.begin(), out.end(), '\r'));
    EXPECT_NE(
        out.find("\r\n#42=IFCPROPERTYSINGLEVALUE('ExposureClass',$,IFCLABEL('XC4, XF1'),$);\r\n"),
        std::string::npos);
    // The file's closing lines keep their CRLF after the insertion.
    EXPECT_TRUE(out.ends_with("\r\nENDSEC;\r\nEND-ISO-10303-21;\r\n"));
}

// The same path, a path through "pod/..", a symlink to the input and an .ifczip output must all
// throw IfcError. The input must stay unchanged and no stray file may be left behind. Only then is
// a plain new .ifc path written, and it must hold the given bytes verbatim.
TEST(Patch, NeverWritesOverTheInput) {
    test_support::TempFolder folder;
    const std::filesystem::path input = folder / "model.ifc";
    const std::string bytes = test_support::Bytes(kData / "zgrada-ifc4.ifc");
    test_support::WriteBytes(input, bytes);
    std::filesystem::create_directory(folder / "pod");
    std::filesystem::create_symlink(input, folder / "veza.ifc");
    for (const std::filesystem::path& output : {input, folder / "pod" / ".." / "model.ifc",
                                                folder / "veza.ifc", folder / "novi.ifczip"}) {
        EXPECT_THROW(ifc::WritePatchedModel(input, output, "promijenjeno"), ifc::IfcError)
            << output;
    }
    EXPECT_EQ(test_support::Bytes(input), bytes);
    EXPECT_EQ(test_support::Files(folder.Path()),
              (std::vector<std::string>{"model.ifc", "pod", "veza.ifc"}));
    ifc::WritePatchedModel(input, folder / "novi.ifc", "promijenjeno");
    EXPECT_EQ(test_support::Bytes(folder / "novi.ifc"), "promijenjeno");
}

}  // namespace

// Two table rows naming one element of a shared property set (a row copied in the table): the
// first update splits the element off the shared set, and the second must find its own set
// again among relations that no longer name it; the later covers stand.
TEST(Patch, AnElementUpdatedTwiceTakesTheLaterCovers) {
    const ifc::StepFile file = ifc::StepFile::Open(kData / "zgrada-ifc4.ifc");
    const ifc::PatchResult result = ifc::PatchCovers(file,
                                                     {{"0Cl1aXc5Dhv2kfPGAbS01", 45, 30, 30, "XC4"},
                                                      {"0Cl1aXc5Dhv2kfPGAbS01", 50, 35, 35, "XD1"}},
                                                     kOptions);
    const ifc::ConcreteElements model =
        ifc::ReadConcreteElements(ifc::StepFile::FromBytes(result.bytes));
    const ifc::ConcreteElement& twice = ByGlobalId(model, "0Cl1aXc5Dhv2kfPGAbS01");
    EXPECT_EQ(twice.coverAtMainBarsMm, 50);
    EXPECT_EQ(twice.coverAtLinksMm, 35);
    EXPECT_EQ(twice.exposureClass, "XD1");
    // S2 still reading 40 shows that the second update found S1's own set, not the shared one S1
    // had already been split off from.
    EXPECT_EQ(ByGlobalId(model, "0Cl1aXc5Dhv2kfPGAbS02").coverAtMainBarsMm, 40);
}
