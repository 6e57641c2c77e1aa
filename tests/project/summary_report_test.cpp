#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>

#include "calc/parameters.h"
#include "project/member.h"
#include "project/summary_report.h"
#include "project/table_io.h"
#include "report/rtf_blocks.h"
#include "tests/support/test_files.h"
#include "text/encoding.h"
#include "text/file_io.h"
#include "text/literal.h"

namespace {

using namespace text::literals;

const std::filesystem::path kData = std::filesystem::path(VS_SOURCE_DIR) / "tests/project/data";

// A small building: a class list, a slab on soil, a prestressed beam, a member that fails.
project::Project SmallBuilding() {
    project::Project p;
    p.projekt = std::string("Stambena zgrada Trešnjevka {A}");
    p.autor = std::string("Ivana Šarić, dipl. ing. građ.");
    p.members = {
        {"Balkon B1", "XC4, XF1", "12", "", "", "", "", ""},
        {std::string("Temeljna ploča"), "XC2", "20", "", "", "", "", "tlo"},
        {"Greda G1", "XC3", "16", "5", "da", "da", "da", ""},
        {"Stup S1", "XC1", "16,5", "", "", "", "", ""},
    };
    return p;
}

std::vector<project::MemberResult> Results(const project::Project& p) {
    std::vector<project::MemberResult> results;
    for (const auto& m : p.members) {
        results.push_back(project::CalculateMember(m));
    }
    return results;
}

TEST(SummaryReport, WholeDocumentByteForByte) {
    const project::Project p = SmallBuilding();
    const test_support::TempFolder dir("vs-summary");
    const auto file = dir / "zbirni.rtf";
    project::WriteSummaryReport(p, Results(p), "17.12.2026.", file);
    EXPECT_EQ(text::ReadFileBytes(file), text::ReadFileBytes(kData / "summary_small.rtf"));
}

// A set equal to the built-in one, as a parameter file printed from it reads, is no set: the
// summary is the one written without a set, byte for byte, as the calculation report is.
TEST(SummaryReport, SetEqualToTheBuiltInOneIsNoSet) {
    const project::Project p = SmallBuilding();
    const auto printed =
        calc::ParseParameters(calc::PrintParameters(calc::BuiltInParameters()), "ugradjeni.json");
    ASSERT_TRUE(printed.parameters) << printed.error;
    const auto set = std::make_shared<const calc::DesignParameters>(*printed.parameters);
    std::vector<project::MemberResult> results;
    for (const auto& m : p.members) {
        results.push_back(project::CalculateMember(m, set));
    }
    const test_support::TempFolder dir("vs-summary-builtin");
    const auto file = dir / "zbirni.rtf";
    project::WriteSummaryReport(p, results, "17.12.2026.", file, set.get());
    EXPECT_EQ(text::ReadFileBytes(file), text::ReadFileBytes(kData / "summary_small.rtf"));
    EXPECT_EQ(project::BuildSummaryReport(p, results, "17.12.2026.", set.get()).Text(),
              project::BuildSummaryReport(p, Results(p), "17.12.2026.").Text());
}

// Members using the further inputs of clause 4.4.1, calculated with a set that differs from
// the recommended one in Δc,dev and one cell of Table 4.4N.
TEST(SummaryReport, FurtherInputsAndAParameterSetByteForByte) {
    project::Project p;
    p.projekt = "Hala";
    p.members = {{"Greda G2", "XC3, XM2", "25", "", "", "", "", ""},
                 {std::string("Ploča P2"), "XC1", "12", "", "", "", "", ""},
                 {std::string("Nosač N1"), "XD1, XA2", "15,7", "", "da", "", "", "podloga"},
                 {"Stup S2", "XC4", "16", "", "", "", "", ""}};
    p.members[0].snop = "2";
    p.members[0].spone = "10";
    p.members[0].agregat = "40";
    p.members[1].ploca = "da";
    p.members[1].kontrola = "da";
    p.members[1].kabel = "60x40";
    p.members[2].natega = std::string("uže");
    p.members[2].dcDurGama = "5";
    p.members[3].neravno = "da";
    p.members[3].spone = "25";  // refused: links are 6 to 20 mm
    auto set = std::make_shared<calc::DesignParameters>(calc::BuiltInParameters());
    set->naziv = "Ispitni skup";
    set->dcDev = 5;
    set->tablica44N["XC4"] = {15, 20, 25, 35, 40, 45};
    std::vector<project::MemberResult> results;
    for (const auto& m : p.members) {
        results.push_back(project::CalculateMember(m, set));
    }
    const test_support::TempFolder dir("vs-summary-further");
    const auto file = dir / "zbirni.rtf";
    project::WriteSummaryReport(p, results, "17.12.2026.", file, set.get());
    EXPECT_EQ(text::ReadFileBytes(file), text::ReadFileBytes(kData / "summary_further.rtf"));
}

TEST(SummaryReport, NoProjectLinesAndOnlyGeneralNotesForPlainMembers) {
    project::Project p;
    p.members = {{"Ploča P1", "XC1", "10", "", "", "", "", ""}};
    const auto lines = project::BuildSummaryReport(p, Results(p), "1.1.2027.").Lines();
    for (const auto& line : lines) {
        EXPECT_EQ(line.find("Projekt:"), std::string::npos);
        EXPECT_EQ(line.find("Autor:"), std::string::npos);
    }
    // Title block 9 lines (the footer included), heading, units line, header row and one member
    // (2 lines each), spacer, notes heading, two notes, signature, closing brace.
    EXPECT_EQ(lines.size(), 9u + 2 + 4 + 1 + 1 + 2 + 2);
}

}  // namespace

namespace {

TEST(SummaryReport, LettersWindows1250LacksAreWrittenAsUnicodeEscapes) {
    const project::Project p = project::ParseTable(
        "projekt;Garaža Ø\r\noznaka;razredi;promjer\r\nSP-4 Stupovi Ø40;XC4/XF1;16\r\n", false);
    const std::string text = project::BuildSummaryReport(p, Results(p), "1.1.2027.").Text();
    EXPECT_NE(text.find("\\pard\\sa60 Projekt: Gara\\'9ea \\u216?\\par"), std::string::npos);
    EXPECT_NE(text.find("{\\fs16 SP-4 Stupovi \\u216?40}\\cell"), std::string::npos) << text;
}

// The XA message has three lines: in its cell it is one, its breaks become blanks.
TEST(SummaryReport, XaMemberMessageStandsOnOneLineInItsCell) {
    project::Project p;
    p.members = {{"Temelj T1", "XA2", "16", "", "", "", "", ""}};
    const auto results = Results(p);
    ASSERT_FALSE(results[0].ok);
    ASSERT_NE(results[0].message.find("\r\n"), std::string::npos);
    const std::string expected = report::RtfEscape(
        std::string("GREŠKA (stupac razredi): Za razred XA2 EN 1992-1-1 (tablica 4.4N) ne daje "
                    "c_min,dur. Za XA razrede zaštitni sloj odredite prema projektu (EN 206), a XF "
                    "razrede kombinirajte s pripadnim XC/XD razredom."_w));
    const auto lines = project::BuildSummaryReport(p, results, "1.1.2027.").Lines();
    const auto cell = std::find_if(lines.begin(), lines.end(), [&](const std::string& line) {
        return line.find(expected) != std::string::npos;
    });
    EXPECT_NE(cell, lines.end()) << "the message is not whole on one line";
    for (const auto& line : lines) {
        EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << line;
        EXPECT_EQ(line.find("\\line"), std::string::npos) << line;
    }
}

struct TendonNoteCase {
    const char* name;
    project::Member member;
    bool note;
};

// The note on checking c_min,b of tendons stands only for a prestressed member whose duct or
// tendon is not given, and gives the factors the calculation itself uses for tendons.
TEST(SummaryReport, TendonNoteOnlyWhereNoDuctOrTendonIsGiven) {
    project::Member duct{"Greda", "XC3", "16", "", "", "", "da", ""};
    duct.kabel = "60";
    project::Member tendon{"Nosač", "XC3", "15,7", "", "", "", "", ""};
    tendon.natega = "uže";
    const TendonNoteCase cases[] = {
        {"prestressed", {"Greda", "XC3", "16", "", "", "", "da", ""}, true},
        {"duct", duct, false},
        {"tendon", tendon, false},
        {"plain", {"Zid", "XC3", "16", "", "", "", "", ""}, false},
    };
    const std::string note = report::RtfEscape(
        "- Za prednapete elemente bez zadane kabelske cijevi ili natege (oznaka P bez KB i NT) "
        "provjeriti c_min,b posebno (čl. 4.4.1.2(3)): kod prethodnog napinjanja 1,5 x promjer "
        "užeta ili glatke žice, 2,5 x promjer profilirane žice; kod naknadnog promjer zaštitne "
        "cijevi (pravokutne: veća od manje stranice i polovine veće), najviše 80 mm."_w);
    for (const auto& c : cases) {
        project::Project p;
        p.members = {c.member};
        const auto results = Results(p);
        ASSERT_TRUE(results[0].ok) << c.name << ": " << results[0].message;
        const std::string text = project::BuildSummaryReport(p, results, "1.1.2027.").Text();
        EXPECT_EQ(text.find(note) != std::string::npos, c.note) << c.name << "\n" << text;
        EXPECT_EQ(text.find("2,5 x promjer u\\'9eeta"), std::string::npos) << c.name;
    }
}

// Long member tables are written as tables of 100 members, each headed by the header row: the
// office reads a long RTF table in a time that grows with the square of its rows.
TEST(SummaryReport, MembersAreWrittenAsTablesOfAHundredRows) {
    const std::string separator =
        "{\\pard\\sl-20\\slmult0\\fs2\\par}\r\n\\trowd\\trgaph70\\trleft0\\trhdr";
    for (const auto& [members, tables] :
         {std::pair<std::size_t, std::size_t>{100, 1}, {101, 2}, {250, 3}}) {
        project::Project p;
        for (std::size_t i = 1; i <= members; ++i) {
            p.members.push_back({"E-" + std::to_string(i), "XC1", "16", "", "", "", "", ""});
        }
        const std::string rtf = project::BuildSummaryReport(p, Results(p), "17.12.2026.").Text();
        std::size_t headers = 0;
        for (auto at = rtf.find("\\trhdr"); at != std::string::npos;
             at = rtf.find("\\trhdr", at + 1)) {
            ++headers;
        }
        EXPECT_EQ(headers, tables) << members;
        std::size_t separators = 0;
        for (auto at = rtf.find(separator); at != std::string::npos;
             at = rtf.find(separator, at + 1)) {
            ++separators;
            // The table before ends with the row of the 100th, 200th, ... member.
            const std::size_t lastRow = rtf.rfind("\r\n", at - 3) + 2;
            const std::string row =
                "\\pard\\intbl\\sa60{\\fs16 E-" + std::to_string(separators * 100) + "}\\cell";
            EXPECT_EQ(rtf.compare(lastRow, row.size(), row), 0) << rtf.substr(lastRow, 60);
        }
        EXPECT_EQ(separators, tables - 1) << members;
    }
}

TEST(SummaryReport, AuthorWithoutAProjectName) {
    project::Project p;
    p.autor = std::string("Ivana Šarić");
    p.members = {{"Ploča P1", "XC1", "10", "", "", "", "", ""}};
    const auto lines = project::BuildSummaryReport(p, Results(p), "1.1.2027.").Lines();
    const std::string author =
        "\\pard\\sa60 " + report::RtfEscape("Autor: Ivana Šarić"_w) + "\\par";
    EXPECT_EQ(std::count(lines.begin(), lines.end(), author), 1);
    for (const auto& line : lines) {
        EXPECT_EQ(line.find("Projekt:"), std::string::npos) << line;
    }
    // Then the date, as with a project name above it.
    const auto at = std::find(lines.begin(), lines.end(), author);
    ASSERT_NE(at, lines.end());
    ASSERT_NE(at + 1, lines.end());
    EXPECT_EQ((at + 1)->rfind("\\pard\\sa120 Datum izrade: 1.1.2027.", 0), 0u) << *(at + 1);
}

}  // namespace

namespace {

// A table read from a building model: the summary sets the modelled covers and the model's
// concrete against the calculation in a section after the member table.
TEST(SummaryReport, ModelComparisonByteForByte) {
    const project::Project p = project::ParseTable(
        "oznaka;razredi;promjer;spone;smanjenje;ifc_guid;modelirani_c;beton\r\n"
        "Zid Z1;XC1;16;;;2O2Fr$t4X7Zf8NOew3FLOH;10;C35/45\r\n"
        "Greda Š1;XC4, XF1;16;8;;3vB2YO$MX4xv5uCqZZG05x;35,5;C30/37\r\n"
        "Ploča P1;XC1;12;;da;1hOSvn6df7F8_7GcBWlRGQ;26;C35/45\r\n"
        "Stup S1;XC3;20;;;;;C20/25\r\n"
        "Temelj T1;XA2;16;;;;20;C30/37\r\n",
        false);
    const test_support::TempFolder dir("vs-summary-model");
    const auto file = dir / "zbirni.rtf";
    project::WriteSummaryReport(p, Results(p), "17.12.2026.", file);
    EXPECT_EQ(text::ReadFileBytes(file), text::ReadFileBytes(kData / "summary_model.rtf"));
}

// Where no member falls short of its model nor could take the reduction, a sentence says so.
TEST(SummaryReport, ModelComparisonWithNothingFound) {
    const project::Project p = project::ParseTable(
        "oznaka;razredi;promjer;modelirani_c;beton\r\nZid Z1;XC1;16;30;C20/25\r\n", false);
    const std::string text = project::BuildSummaryReport(p, Results(p), "1.1.2027.").Text();
    EXPECT_NE(text.find("\\b Usporedba s modelom zgrade\\b0\\par\r\n\\pard\\sb60\\sa120 Nijedan "
                        "za\\'9atitni sloj iz modela nije manji od c_nom"),
              std::string::npos)
        << text;
    EXPECT_EQ(text.find("Beton iz modela"), std::string::npos) << text;
}

}  // namespace
