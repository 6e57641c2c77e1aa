#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "calc/parameters.h"
#include "project/member.h"
#include "project/results_table.h"
#include "project/table_io.h"
#include "text/encoding.h"
#include "text/literal.h"

namespace {

using namespace text::literals;

project::Project SmallProject() {
    project::Project p;
    p.projekt = "Garaža; blok B"_w;
    project::Member ploca;
    ploca.oznaka = "Ploča"_w;
    ploca.razredi = "XC4, XF1";
    ploca.promjer = "12";
    ploca.vijek100 = "da";
    project::Member zid;
    zid.oznaka = "Zid";
    zid.razredi = "XC1";
    zid.promjer = "12";
    zid.odstupanje = "7.5";
    project::Member stup;  // the reduction for strength: the cover relies on C40/50
    stup.oznaka = "Stup";
    stup.razredi = "XD1";
    stup.promjer = "14";
    stup.smanjenje = "da";
    p.members = {ploca, zid, stup};
    return p;
}

std::vector<project::MemberResult> ResultsOf(const project::Project& p) {
    std::vector<project::MemberResult> results;
    for (const auto& m : p.members) {
        results.push_back(project::CalculateMember(m));
    }
    return results;
}

// Titles a person reads, the set named above the header, the Δc,dev each row used; UTF-8 with
// its byte-order mark, as the titles hold Δ.
TEST(ResultsTable, CsvHasTheMemberColumnsThenTheResults) {
    const auto p = SmallProject();
    EXPECT_EQ(project::FormatResultsCsv(p, ResultsOf(p)),
              "\xEF\xBB\xBF"
              "projekt;\"Garaža; blok B\"\r\n"
              "skup parametara;EN 1992-1-1 preporučene vrijednosti\r\n"
              "Oznaka;Razredi izloženosti;Promjer (mm);Δc,dev (mm);Vijek 100 g.;Smanjenje;"
              "Prednapeto;Temelj;Mjerodavni;Razred konstr.;c_min,dur (mm);c_min,b (mm);"
              "c_min (mm);Δc,dev u proračunu (mm);c_nom (mm);c_nom do spona (mm);"
              "Min. razred betona;Poruka\r\n"
              "Ploča;XC4, XF1;12;;da;;;;XF1;S6;45;12;45;10;55;;C30/37;\r\n"
              "Zid;XC1;12;7.5;;;;;;;;;;;;;;stupac odstupanje: Odstupanje Delta c,dev nije cijeli "
              "broj milimetara: „7.5“.\r\n"
              "Stup;XD1;14;;;da;;;XD1;S3;30;14;30;10;40;;C40/50;\r\n");
}

// With a set of a file: its name above the header, and an empty Δc,dev cell is the set's value
// while a typed one is used as typed.
TEST(ResultsTable, NamesTheSetAndTheDeviationUsed) {
    auto set = std::make_shared<calc::DesignParameters>(calc::BuiltInParameters());
    set->naziv = "Skup HR NA";
    set->dcDev = 5;
    project::Project p;
    p.members = {{"Zid", "XC1", "12", "", "", "", "", ""},
                 {"Stup", "XC1", "12", "8", "", "", "", ""}};
    std::vector<project::MemberResult> results;
    for (const auto& m : p.members) {
        results.push_back(project::CalculateMember(m, set));
    }
    const std::string csv = project::FormatResultsCsv(p, results, set.get());
    EXPECT_EQ(csv.rfind("\xEF\xBB\xBFskup parametara;Skup HR NA\r\nOznaka;", 0), 0u) << csv;
    EXPECT_NE(csv.find("\r\nZid;XC1;12;;;;;;XC1;S4;15;12;15;5;20;;"), std::string::npos) << csv;
    EXPECT_NE(csv.find("\r\nStup;XC1;12;8;;;;;XC1;S4;15;12;15;8;23;;"), std::string::npos) << csv;
}

// Read back as a member table, the results table gives every member its cells and its cover
// again: each title names its column, the set row and the result columns are passed over. A
// member with a duct or a tendon is shown prestressed, which reads back as prestressed.
TEST(ResultsTable, ReadsBackAsTheMemberTable) {
    project::Project p;
    p.projekt = "Hala";
    p.autor = "Ana";
    p.members = {{"Greda", "XC3, XM2", "25", "8", "da", "da", "", ""},
                 {"Nosač", "XD1", "15,7", "", "", "", "", "podloga"},
                 {"Ploča", "XC1", "12", "", "", "", "", ""},
                 {"Zid", "XC2", "99", "", "", "", "", ""}};
    p.members[0].snop = "2";
    p.members[0].spone = "10";
    p.members[0].agregat = "40";
    p.members[0].dcDurGama = "5";
    p.members[0].dcDurSt = "0";
    p.members[0].dcDurAdd = "0";
    p.members[0].neravno = "da";
    p.members[1].natega = "uže";
    p.members[2].ploca = "da";
    p.members[2].kontrola = "da";
    p.members[2].kabel = "90x40";
    for (auto& m : p.members) {
        for (std::string* cell : {&m.oznaka, &m.razredi, &m.natega}) {
            *cell = text::Utf8ToCp1250(*cell);
        }
    }
    const auto results = ResultsOf(p);
    ASSERT_TRUE(results[0].ok && results[1].ok && results[2].ok && !results[3].ok);
    const std::string csv = project::FormatResultsCsv(p, results);
    EXPECT_NE(csv.find("Nosač;XD1;15,7;;;;da (natega, uže 15,7);podloga;"), std::string::npos)
        << csv;
    EXPECT_NE(csv.find("Ploča;XC1;12;;;;da (kabelska cijev 90x40);;da;da;"), std::string::npos)
        << csv;
    const project::Project back = project::ParseTable(csv, false);
    EXPECT_EQ(back.projekt, p.projekt);
    EXPECT_EQ(back.autor, p.autor);
    EXPECT_TRUE(back.parametri.empty());
    ASSERT_EQ(back.members.size(), p.members.size());
    const auto columns = project::ColumnNames(p);
    EXPECT_EQ(project::ColumnNames(back), columns);
    for (std::size_t i = 0; i < p.members.size(); ++i) {
        for (const auto column : columns) {
            if (column != project::kColumnPrednapeto) {
                EXPECT_EQ(*project::CellByName(back.members[i], column),
                          *project::CellByName(p.members[i], column))
                    << i << " " << column;
            }
        }
        const auto again = project::CalculateMember(back.members[i]);
        EXPECT_EQ(again.ok, results[i].ok) << i;
        EXPECT_EQ(again.record.Cnom, results[i].record.Cnom) << i;
        EXPECT_EQ(again.record.JePrednapeti, results[i].record.JePrednapeti) << i;
    }
    EXPECT_TRUE(project::CalculateMember(back.members[1]).record.JePrednapeti);
}

TEST(ResultsTable, OnlyTheNominalCoverIsStrong) {
    const auto p = SmallProject();
    const auto headers = project::ResultHeaders();
    const auto cells = project::ResultCells(ResultsOf(p)[0]);
    ASSERT_EQ(cells.size(), headers.size());
    for (std::size_t i = 0; i < cells.size(); ++i) {
        EXPECT_EQ(cells[i].strong, headers[i] == "c_nom (mm)") << headers[i];
    }
}

}  // namespace

namespace {

// The member columns are those the table itself is saved with: an optional column only when a
// member uses it, its cells under its own header.
TEST(ResultsTable, OptionalColumnsOnlyWhenUsed) {
    project::Project p = SmallProject();
    p.members[0].spone = "8";
    const std::string csv = project::FormatResultsCsv(p, ResultsOf(p));
    EXPECT_NE(csv.find("\r\nOznaka;Razredi izloženosti;Promjer (mm);Δc,dev (mm);Vijek 100 g.;"
                       "Smanjenje;Prednapeto;Temelj;Spone φ (mm);Mjerodavni;"),
              std::string::npos)
        << csv;
    EXPECT_NE(csv.find(";da;;;;8;XF1;S6;45;12;45;10;55;55;C30/37;\r\n"), std::string::npos) << csv;
}

}  // namespace

namespace {

// The columns the program does not use follow the member's own, as they were read; a member
// added since has them empty.
TEST(ResultsTable, ColumnsNotUsedFollowTheMembersColumns) {
    project::Project p = SmallProject();
    p.projekt.clear();
    p.members.resize(2);
    p.extraColumns = {"napomena", "kat"};
    p.members[0].extra = {"provjeriti", "P+1"};
    EXPECT_EQ(project::FormatResultsCsv(p, ResultsOf(p)),
              "\xEF\xBB\xBF"
              "skup parametara;EN 1992-1-1 preporučene vrijednosti\r\n"
              "Oznaka;Razredi izloženosti;Promjer (mm);Δc,dev (mm);Vijek 100 g.;Smanjenje;"
              "Prednapeto;Temelj;napomena;kat;Mjerodavni;Razred konstr.;c_min,dur (mm);"
              "c_min,b (mm);c_min (mm);Δc,dev u proračunu (mm);c_nom (mm);c_nom do spona (mm);"
              "Min. razred betona;Poruka\r\n"
              "Ploča;XC4, XF1;12;;da;;;;provjeriti;P+1;XF1;S6;45;12;45;10;55;;C30/37;\r\n"
              "Zid;XC1;12;7.5;;;;;;;;;;;;;;;;stupac odstupanje: Odstupanje Delta c,dev nije "
              "cijeli broj milimetara: „7.5“.\r\n");
}

}  // namespace
