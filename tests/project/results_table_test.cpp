#include <gtest/gtest.h>

#include <string>

#include "project/member.h"
#include "project/results_table.h"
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

TEST(ResultsTable, CsvHasTheMemberColumnsThenTheResults) {
    const auto p = SmallProject();
    EXPECT_EQ(project::FormatResultsCsv(p, ResultsOf(p)),
              "projekt;\"Garaža; blok B\"\r\n"
              "oznaka;razredi;promjer;odstupanje;vijek_100;smanjenje;prednapeto;temelj;"
              "mjerodavni razred;razred konstrukcije;c_min,dur [mm];c_min,b [mm];c_min [mm];"
              "c_nom [mm];c_nom spona [mm];min. razred betona;poruka\r\n"
              "Ploča;XC4, XF1;12;;da;;;;XF1;S6;45;12;45;55;;C30/37;\r\n"
              "Zid;XC1;12;7.5;;;;;;;;;;;;;stupac odstupanje: Odstupanje Delta c,dev nije cijeli "
              "broj milimetara: „7.5“.\r\n"
              "Stup;XD1;14;;;da;;;XD1;S3;30;14;30;40;;C40/50;\r\n"_w);
}

TEST(ResultsTable, OnlyTheNominalCoverIsStrong) {
    const auto p = SmallProject();
    const auto headers = project::ResultHeaders();
    const auto cells = project::ResultCells(ResultsOf(p)[0]);
    ASSERT_EQ(cells.size(), headers.size());
    for (std::size_t i = 0; i < cells.size(); ++i) {
        EXPECT_EQ(cells[i].strong, headers[i] == "c_nom [mm]") << headers[i];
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
    EXPECT_NE(csv.find("temelj;spone;mjerodavni razred;"), std::string::npos) << csv;
    EXPECT_EQ(csv.find("ploca"), std::string::npos);
    EXPECT_NE(csv.find(";da;;;;8;XF1;S6;45;12;45;55;55;C30/37;\r\n"), std::string::npos) << csv;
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
              "oznaka;razredi;promjer;odstupanje;vijek_100;smanjenje;prednapeto;temelj;"
              "napomena;kat;mjerodavni razred;razred konstrukcije;c_min,dur [mm];c_min,b [mm];"
              "c_min [mm];c_nom [mm];c_nom spona [mm];min. razred betona;poruka\r\n"
              "Ploča;XC4, XF1;12;;da;;;;provjeriti;P+1;XF1;S6;45;12;45;55;;C30/37;\r\n"
              "Zid;XC1;12;7.5;;;;;;;;;;;;;;;stupac odstupanje: Odstupanje Delta c,dev nije "
              "cijeli broj milimetara: „7.5“.\r\n"_w);
}

}  // namespace
