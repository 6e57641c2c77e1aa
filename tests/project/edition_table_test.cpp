// A member table under EN 1992-1-1:2023: the erc and vijek columns, the izdanje row, and the
// comparison of both editions in the results table and the summary.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calc/parameters.h"
#include "project/edition_compare.h"
#include "project/member.h"
#include "project/results_table.h"
#include "project/summary_report.h"
#include "project/table_io.h"
#include "text/encoding.h"

namespace {

// The izdanje row, the header, then three members, each row ending in CRLF with empty trailing
// cells kept, in the form FormatCsv writes; that lets the round trip below compare byte for byte.
constexpr const char* kTable =
    "izdanje;2023\r\n"
    "oznaka;razredi;promjer;odstupanje;vijek_100;smanjenje;prednapeto;temelj;erc;vijek\r\n"
    "Zid;XC3;16;;;;;;XRC 3;\r\n"
    "Ploca;XC4, XD1;12;;;;;;XRC4, XRDS1.5;100\r\n"
    "Garaza;XD3;20;;;;;;XRDS 6;\r\n";

TEST(EditionTable, ErcAndLifeColumnsAndTheEditionRowReadAndWriteBack) {
    const project::Project p = project::ParseTable(kTable, false);
    ASSERT_EQ(p.members.size(), 3u);
    EXPECT_EQ(p.izdanje, "2023");
    EXPECT_EQ(p.members[1].erc, "XRC4, XRDS1.5");
    EXPECT_EQ(p.members[1].vijek, "100");
    EXPECT_EQ(project::FormatCsv(p), kTable);
    // Row 1 is izdanje and row 2 the header, so the first member sits in spreadsheet row 3.
    EXPECT_EQ(project::SpreadsheetRow(p, 0), 3);
}

TEST(EditionTable, EditionRowChoosesTheBuiltInSetOrMustAgreeWithTheFile) {
    project::Project p;
    // With no izdanje and no file set there is no set; EXPECT_EQ on shared pointers compares
    // addresses, so EditionParameters must hand back the same object for 2023 on each call.
    EXPECT_EQ(project::ApplyEditionRow(p, nullptr).set, nullptr);
    p.izdanje = "2023";
    EXPECT_EQ(project::ApplyEditionRow(p, nullptr).set,
              calc::EditionParameters(calc::kEdition2023));
    // A file set made from the built-in parameters is a 2004 set, as the error text shows; against
    // a 2023 row it gives no set and the error instead.
    const auto file2004 = std::make_shared<const calc::DesignParameters>(calc::BuiltInParameters());
    const auto disagreeing = project::ApplyEditionRow(p, file2004);
    EXPECT_EQ(disagreeing.set, nullptr);
    EXPECT_EQ(disagreeing.error,
              text::Utf8ToCp1250("Redak izdanje (2023) ne slaže se sa skupom parametara „EN "
                                 "1992-1-1 preporučene vrijednosti“ (izdanje 2004)."));
    // Any year other than 2004 or 2023 is refused with the year quoted.
    p.izdanje = "2010";
    EXPECT_EQ(project::ApplyEditionRow(p, nullptr).error,
              text::Utf8ToCp1250("Redak izdanje: upišite 2004 ili 2023, a ne „2010“."));
}

TEST(EditionTable, MembersUnder2023NameTheColumnThatRefusesThem) {
    const auto set = calc::EditionParameters(calc::kEdition2023);
    struct Case {
        const char* erc;
        const char* vijek;
        const char* vijek100;
        const char* column;
    };
    // Refused in turn: an erc class that does not exist, an XRDS class for the carbonation class
    // XC3, a life of 75 years, a life that is not a number, and a 50-year life beside a yes in
    // vijek_100, which is also blamed on vijek.
    const Case cases[] = {
        {"XRC 9", "", "", project::kColumnErc},
        {"XRDS 2", "", "", project::kColumnErc},  // XC3 needs XRC
        {"XRC 3", "75", "", project::kColumnVijek},
        {"XRC 3", "pedeset", "", project::kColumnVijek},
        {"XRC 3", "50", "da", project::kColumnVijek},
    };
    for (const auto& c : cases) {
        // The fifth positional cell is vijek_100, in the order of the table's columns.
        project::Member m{"Zid", "XC3", "16", "", c.vijek100, "", "", ""};
        m.erc = c.erc;
        m.vijek = c.vijek;
        const auto r = project::CalculateMember(m, set);
        EXPECT_FALSE(r.ok) << c.erc << " " << c.vijek;
        EXPECT_EQ(r.column, c.column) << r.message;
    }
    project::Member fine{"Zid", "XC3", "16", "", "da", "", "", ""};
    fine.erc = "XRC 3";
    fine.vijek = "100";
    const auto r = project::CalculateMember(fine, set);
    ASSERT_TRUE(r.ok) << r.message;
    // The 30 mm c_min,dur plus the 10 mm Δc,dev used gives c_nom = 30 + 10 = 40 mm.
    EXPECT_EQ(r.record.Cnom, 40);  // Table 6.3, XC3, XRC 3, 100 years: 30 mm
}

// A "–" cell is the erc cell's fault, with the whole message; a class without a cover of its own
// and a rule the set leaves open stay on the class list.
TEST(EditionTable, A2023RefusalOfTheClassOrTheSetStaysOnTheClassColumn) {
    const auto set = calc::EditionParameters(calc::kEdition2023);
    struct Case {
        const char* razredi;
        const char* erc;
        const char* kabel;
        const char* column;
        const char* message;
    };
    // XD3 with XRDS 6 is blamed on erc and names the weakest class allowed; XF1 alone has no cover
    // of its own; a duct (kabel) with no kabel_granica key in the set is blamed on the class list.
    const Case cases[] = {
        {"XD3", "XRDS 6", "", project::kColumnErc,
         "Razred otpornosti XRDS 6 ne smije se primijeniti za XD3 (tablica 6.4, stupac 50 godina: "
         "„–“); najslabiji dopušteni razred je XRDS 5."},
        {"XF1", "", "", project::kColumnRazredi,
         "U izdanju EN 1992-1-1:2023 razred XF1 nema vlastiti c_min,dur (djeluje na sastav "
         "betona): zadajte ga uz pripadni XC, XD ili XS razred."},
        {"XC1", "XRC 1", "60", project::kColumnRazredi,
         "Skup parametara „EN 1992-1-1:2023 preporučene vrijednosti“ ne daje c_min,b za zaštitnu "
         "cijev natege (čl. 6.5.2.3): zadajte vrijednost ključa „kabel_granica“ u datoteci skupa "
         "parametara."},
    };
    for (const auto& c : cases) {
        project::Member m{"Zid", c.razredi, "16", "", "", "", "", ""};
        m.erc = c.erc;
        m.kabel = c.kabel;
        const auto r = project::CalculateMember(m, set);
        EXPECT_FALSE(r.ok) << c.razredi;
        EXPECT_EQ(r.column, c.column) << r.message;
        EXPECT_EQ(r.message, c.message);
    }
}

// Compared results carry both editions, which turns on the comparison columns in the results table
// and the summary.
std::vector<project::MemberResult> Compared(const project::Project& p) {
    std::vector<project::MemberResult> results;
    for (const auto& m : p.members) {
        results.push_back(project::CompareMember(m, calc::EditionParameters(calc::kEdition2023)));
    }
    return results;
}

TEST(EditionTable, ResultsTableCarriesBothEditionsAndMarksAGrowingCover) {
    const project::Project p = project::ParseTable(kTable, false);
    const std::string csv = project::FormatResultsCsv(p, Compared(p));
    const std::string header =
        "Oznaka;Razredi izloženosti;Promjer (mm);Δc,dev (mm);Vijek 100 g.;Smanjenje;Prednapeto;"
        "Temelj;ERC;Vijek (god.);Mjerodavni;Razred konstr.;c_min,dur (mm);c_min,b (mm);"
        "c_min (mm);Δc,dev u proračunu (mm);c_nom (mm);c_nom do spona (mm);Min. razred betona;"
        "c_nom 2004 (mm);c_nom 2023 (mm);razlika 2023-2004 (mm);veći sloj 2023;Poruka\r\n";
    // The four comparison columns sit after Min. razred betona and before Poruka.
    EXPECT_NE(csv.find(header), std::string::npos) << csv;
    // Zid: 2004 S4 25 mm, 2023 XRC 3 20 mm. Ploca at 100 years: 2004 XD1 S6 45 mm, 2023 XC4
    // XRC 4 40 mm (XD1 XRDS 1,5: 30 mm). Garaza: XRDS 6 may not be used for XD3; 2004: 55 mm.
    EXPECT_NE(csv.find("\r\nZid;XC3;16;;;;;;XRC 3;;XC3;;20;16;20;10;30;;;35;30;-5;;\r\n"
                       "Ploca;XC4, XD1;12;;;;;;XRC4, XRDS1.5;100;XC4;;40;12;40;10;50;;;55;50;-5;;"
                       "\r\n"),
              std::string::npos)
        << csv;
    // Garaza fails under 2023, but its 2004 c_nom of 55 is still written before the quoted error.
    EXPECT_NE(csv.find(";55;\"GREŠKA: Razred otpornosti XRDS 6 ne smije se primijeniti za XD3"),
              std::string::npos);
    // Results without a comparison leave the comparison columns out of the header.
    EXPECT_EQ(project::FormatResultsCsv(p, {}).find("c_nom 2004"), std::string::npos);
    // Read back as a table, every result column (the comparison's and the Δc,dev used too) is
    // passed over.
    const project::Project back = project::ParseTable(csv, false);
    // Reading the results CSV back as a table passes over every result column, so no extra column
    // or cell is kept.
    EXPECT_TRUE(back.extraColumns.empty()) << back.extraColumns.front();
    ASSERT_EQ(back.members.size(), p.members.size());
    EXPECT_EQ(back.members[1].erc, p.members[1].erc);
    EXPECT_TRUE(back.members[1].extra.empty());
}

TEST(EditionTable, SummaryListsBothEditionsAndMarksAGrowingCover) {
    project::Project p = project::ParseTable(kTable, false);
    p.members[0].erc = "XRC 7";  // 2023: 40 mm, so c_nom 50 mm against 35 mm
    const auto results = Compared(p);
    const auto compared = project::BuildSummaryReport(p, results, "1.1.2027.");
    std::string rtf;
    for (const auto& line : compared.Lines()) {
        rtf += line + "\n";
    }
    EXPECT_NE(rtf.find("Usporedba izdanja EN 1992-1-1:2004 i EN 1992-1-1:2023"), std::string::npos);
    // Zid now grows by 50 − 35 = +15, so both its difference and the * mark are bold.
    EXPECT_NE(rtf.find("\\pard\\intbl\\sa60{\\fs16\\b Zid}\\cell\\pard\\intbl\\sa60{\\fs16 "
                       "35}\\cell\\pard\\intbl\\sa60{\\fs16 50}\\cell\\pard\\intbl\\sa60{\\fs16\\b "
                       "+15}\\cell\\pard\\intbl\\sa60{\\fs16\\b *}\\cell\\row\n"),
              std::string::npos)
        << rtf;
    // Ploca: 50 against 55 mm, not marked.
    EXPECT_NE(rtf.find("\\pard\\intbl\\sa60{\\fs16 Ploca}\\cell\\pard\\intbl\\sa60{\\fs16 "
                       "55}\\cell\\pard\\intbl\\sa60{\\fs16 50}\\cell\\pard\\intbl\\sa60{\\fs16 "
                       "-5}\\cell\\pard\\intbl\\sa60{\\fs16\\b }\\cell\\row\n"),
              std::string::npos);
    // Results calculated alone have no comparison, so the summary has no comparison section.
    std::vector<project::MemberResult> single;
    for (const auto& m : p.members) {
        single.push_back(project::CalculateMember(m, calc::EditionParameters(calc::kEdition2023)));
    }
    const auto alone = project::BuildSummaryReport(p, single, "1.1.2027.");
    std::string plain;
    for (const auto& line : alone.Lines()) {
        plain += line;
    }
    EXPECT_EQ(plain.find("Usporedba izdanja"), std::string::npos);
}

}  // namespace
