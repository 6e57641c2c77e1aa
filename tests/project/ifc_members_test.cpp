/*
 * Tests how concrete elements read from sample IFC models become member-table rows and CSV text,
 * and how a calculated member's covers become an ifc::CoverUpdate. It also tests how the import
 * summary counts elements by type and names those it leaves out. The last test checks how a table
 * with modelled covers compares them with the calculated c_nom in the results. The models are
 * opened with ifc::StepFile and read with ifc::ReadConcreteElements. The rows they give are fixed
 * by the expected tables here, with the header row first.
 */
#include "project/ifc_members.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ifc/step_file.h"
#include "project/results_table.h"
#include "project/table_io.h"

namespace {

// The sample models are found below the source tree named by the VS_SOURCE_DIR macro, so the build
// has to define it.
const std::filesystem::path kData = std::filesystem::path(VS_SOURCE_DIR) / "tests/ifc/data";

// Opens and reads the named model again on each call; nothing is cached between tests.
ifc::ConcreteElements Model(const char* name) {
    return ifc::ReadConcreteElements(ifc::StepFile::Open(kData / name));
}

TEST(IfcMembers, OneRowPerConcreteElement) {
    const std::vector<std::vector<std::string>> rows =
        project::IfcMemberRows(Model("zgrada-ifc2x3.ifc"));
    // One row per concrete element follows the header. Cells the model does not give stay empty,
    // so modelirani_c is 45 for the wall and empty for the beam.
    const std::vector<std::vector<std::string>> expected{
        {"oznaka", "ifc_guid", "ifc_tip", "kat", "razredi", "promjer", "spone", "beton", "agregat",
         "kontrola", "modelirani_c"},
        {"Zid podruma Ø", "1Wz3n8Yc5Dhv2kfPGAbS11", "IfcWallStandardCase", "Podrum", "", "", "",
         "C25/30", "32", "", "45"},
        {"Greda G1", "3Bm0aXc5Dhv2kfPGAbS11", "IfcBeam", "Podrum", "", "25", "10", "C25/30", "32",
         "", ""},
    };
    EXPECT_EQ(rows, expected);
    // An unnamed element is named by its type and GlobalId; a precast one asks for kontrola.
    const auto ifc4 = project::IfcMemberRows(Model("zgrada-ifc4.ifc"));
    // Index 6 is the last data row, because row 0 is the header and the summary test below counts
    // six concrete elements in this model.
    EXPECT_EQ(ifc4.at(6).at(0), "IfcBuildingElementProxy 1Pr1aXc5Dhv2kfPGAbS01");
    const auto ifc4x3 = project::IfcMemberRows(Model("zgrada-ifc4x3.ifc"));
    // A precast plate gets "da" in kontrola, while its razredi, promjer, spone and agregat cells
    // stay empty.
    EXPECT_EQ(ifc4x3.at(2),
              (std::vector<std::string>{"Prečka", "2Pl0aXc5Dhv2kfPGAbS21", "IfcPlate", "Temelji",
                                        "", "", "", "C40/50", "", "da", ""}));
}

TEST(IfcMembers, CsvIsUtf8WithSemicolonsAndQuotesWhereNeeded) {
    // A cell with a quote or semicolon is wrapped in quotes, and the quotes inside it are doubled.
    // "XC4, XF1" has only a comma, so it stays bare. Every line ends in CRLF.
    EXPECT_EQ(project::FormatIfcTableCsv({{"oznaka", "razredi"}, {"Zid \"A\"; Š", "XC4, XF1"}}),
              "\xEF\xBB\xBFoznaka;razredi\r\n\"Zid \"\"A\"\"; Š\";XC4, XF1\r\n");
}

TEST(IfcMembers, CoversOfACalculatedMember) {
    project::MemberResult withLinks;
    withLinks.ok = true;
    withLinks.record.Cnom = 45;
    withLinks.record.PromjerSpone = 10;
    withLinks.record.CnomSpone = 35;
    // The blanks around the class list are trimmed before it goes into exposureClass.
    const ifc::CoverUpdate a = project::CoverUpdateFor("g1", " XC4, XF1 ", withLinks);
    EXPECT_EQ(a.globalId, "g1");
    EXPECT_EQ(a.coverAtMainBarsMm, 45);
    EXPECT_EQ(a.coverAtLinksMm, 35);
    // With links (PromjerSpone 10), coverMm takes the link cover of 35 rather than the main-bar
    // cover of 45.
    EXPECT_EQ(a.coverMm, 35);
    EXPECT_EQ(a.exposureClass, "XC4, XF1");
    project::MemberResult plain = withLinks;
    plain.record.PromjerSpone = 0;
    const ifc::CoverUpdate b = project::CoverUpdateFor("g2", "", plain);
    EXPECT_EQ(b.coverAtMainBarsMm, 45);
    // PromjerSpone 0 means no links, so coverAtLinksMm is empty and coverMm falls back to Cnom 45.
    EXPECT_EQ(b.coverAtLinksMm, std::nullopt);
    EXPECT_EQ(b.coverMm, 45);
    EXPECT_EQ(b.exposureClass, "");
}

TEST(IfcMembers, SummaryCountsByTypeAndNamesWhatWasLeftOut) {
    // The counted types appear in alphabetical order. They are followed by one line for each
    // element left out: here a column whose material is not concrete, and a proxy with no
    // material.
    EXPECT_EQ(project::IfcImportSummary(Model("zgrada-ifc4.ifc")),
              "Betonskih elemenata u modelu: 6 (IfcBeam 1, IfcBuildingElementProxy 1, IfcColumn 2, "
              "IfcSlab 1, IfcWall 1).\n"
              "Izostavljen IfcColumn „Stup čelik” (0St1aXc5Dhv2kfPGAbS01): materijal „S235” nije "
              "beton.\n"
              "Izostavljen IfcBuildingElementProxy „Ograda” (1Pr1aXc5Dhv2kfPGAbS02): nema "
              "materijala (beton).\n");
}

}  // namespace

namespace {

TEST(IfcMembers, ResultsCompareTheModelledCoverAndOfferTheReduction) {
    // The modelirani_c column marks this as a table from a model. Its values may use a decimal
    // comma, as in "35,5".
    const project::Project p = project::ParseTable(
        "oznaka;razredi;promjer;smanjenje;modelirani_c;beton\r\n"
        "A;XC1;16;;10;C35/45\r\n"
        "B;XC1;16;;30;C20/25\r\n"
        "C;XC1;16;da;26;C35/45\r\n"
        "D;XC4, XF1;16;;35,5;\r\n"
        "E;XC9;16;;10;C50/60\r\n",
        false);
    // A is 10 mm against c_nom 26 and uses C35/45, so the reduction is offered as well. B's 30 mm
    // meets its c_nom. D has no beton, so only the shortfall is named. C and E give empty text.
    const std::vector<std::string> expected{
        "modelirano 10 mm < c_nom 26 mm; beton C35/45 dopušta smanjenje (>= C30/37)",
        "",
        "",
        "modelirano 35,5 mm < c_nom 45 mm",
        "",
    };
    ASSERT_TRUE(project::HasIfcComparison(p));
    ASSERT_EQ(p.members.size(), expected.size());
    std::vector<project::MemberResult> results;
    for (std::size_t i = 0; i < p.members.size(); ++i) {
        results.push_back(project::CalculateMember(p.members[i]));
        EXPECT_EQ(project::IfcComparison(p, p.members[i], results[i]), expected[i]) << i;
    }
    // The comparison becomes a last CSV column after Poruka. D's row ends with an empty Poruka
    // cell and then the comparison text.
    const std::string csv = project::FormatResultsCsv(p, results);
    EXPECT_NE(csv.find(";Poruka;Usporedba s modelom\r\n"), std::string::npos);
    EXPECT_NE(csv.find(";;modelirano 35,5 mm < c_nom 45 mm\r\n"), std::string::npos);
    // A table that did not come from a model has no such column.
    const project::Project plain =
        project::ParseTable("oznaka;razredi;promjer\r\nA;XC1;16\r\n", false);
    EXPECT_FALSE(project::HasIfcComparison(plain));
    EXPECT_EQ(project::FormatResultsCsv(plain, {project::CalculateMember(plain.members[0])})
                  .find("usporedba"),
              std::string::npos);
}

}  // namespace
