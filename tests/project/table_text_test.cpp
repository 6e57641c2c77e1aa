/*
 * Checks how ParseTable and FormatCsv carry text through a round trip: which encoding a parsed
 * table records, when writing switches from Windows-1250 to UTF-8 with a byte-order mark, and
 * which member cells MembersWithLettersTheCalculationLacks flags. It also checks that
 * ParseTableRows gives the row numbers SpreadsheetRow gives, and that a wrong JSON value type
 * fails only its own member in CalculateMember. The remaining tests cover separators, window
 * titles, header-only tables and class lists. Every table is built from literal bytes, so nothing
 * is read from disk.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "project/cell_notes.h"
#include "project/member.h"
#include "project/table_io.h"
#include "text/literal.h"

namespace {

using namespace text::literals;

// Builds a member with only the three required cells set; every other field keeps the default a
// fresh Member has.
project::Member Row(std::string oznaka, std::string razredi, std::string promjer) {
    project::Member m;
    m.oznaka = std::move(oznaka);
    m.razredi = std::move(razredi);
    m.promjer = std::move(promjer);
    return m;
}

// A UTF-8 table in the form FormatCsv writes, with letters Windows-1250 lacks.
const std::string kUtf8Table =
    "projekt;Garaža Ø\r\n"
    "oznaka;razredi;promjer;odstupanje;vijek_100;smanjenje;prednapeto;temelj\r\n"
    "SP-4 Stupovi Ø40;XC4/XF1;16;;;;;\r\n"
    "Ploča;XC1;12;;;;;\r\n";

TEST(TableText, Utf8TableIsWrittenBackByteForByte) {
    // The same table is parsed once bare and once behind the UTF-8 byte-order mark. The mark alone
    // decides which of the two UTF-8 encodings is recorded, and FormatCsv must then give back
    // exactly the bytes it was given, mark included.
    for (const std::string mark : {"", "\xEF\xBB\xBF"}) {
        const project::Project p = project::ParseTable(mark + kUtf8Table, false);
        EXPECT_EQ(p.encoding,
                  mark.empty() ? project::TextEncoding::Utf8 : project::TextEncoding::Utf8WithMark);
        // Every letter is kept; the name goes into no record of the calculation.
        EXPECT_EQ(p.members[0].oznaka, "SP-4 Stupovi Ø40");
        EXPECT_EQ(p.members[1].oznaka, "Ploča");
        EXPECT_EQ(p.projekt, "Garaža Ø");
        // Ø sits only in oznaka and projekt, so the calculation succeeds and no member is flagged.
        EXPECT_TRUE(project::CalculateMember(p.members[0]).ok);
        EXPECT_TRUE(project::MembersWithLettersTheCalculationLacks(p).empty());
        // Byte-for-byte equality holds only because kUtf8Table already spells out all eight
        // columns and their empty cells. FormatCsv writes that full header for a three-column
        // table too, as the Windows-1250 test shows.
        EXPECT_EQ(project::FormatCsv(p), mark + kUtf8Table);
    }
}

TEST(TableText, EditedCellIsWrittenAsTyped) {
    project::Project p = project::ParseTable(kUtf8Table, false);
    // Both edits hold letters outside ASCII. Each edited row is searched for after the CRLF that
    // ends the row before it, so a match must be a whole first cell.
    p.members[0].oznaka = "SP-4 Stupovi Ø41";
    p.members[1].oznaka = "Ploča P1";
    const std::string csv = project::FormatCsv(p);
    EXPECT_NE(csv.find("\r\nSP-4 Stupovi Ø41;"), std::string::npos) << csv;
    EXPECT_NE(csv.find("\r\nPloča P1;"), std::string::npos) << csv;  // still UTF-8
}

// A Windows-1250 table stays so; once it holds a letter the code page lacks it is written as
// UTF-8 with the byte-order mark rather than lose the letter. The calculation, in that code
// page, is told of the rows whose read cells hold one.
TEST(TableText, Windows1250TableWithALetterItLacksIsWrittenAsUtf8) {
    // Parsed from Windows-1250 bytes, the member's oznaka compares equal to a UTF-8 literal.
    // Written back unchanged, it gives Windows-1250 bytes again, with the five optional columns
    // added to the header and to the row.
    const std::string cp1250("projekt;Garaža\r\noznaka;razredi;promjer\r\nPloča;XC1;12\r\n"_w);
    project::Project p = project::ParseTable(cp1250, false);
    EXPECT_EQ(p.members[0].oznaka, "Ploča");
    EXPECT_EQ(project::FormatCsv(p),
              "projekt;Garaža\r\noznaka;razredi;promjer;odstupanje;vijek_100;smanjenje;prednapeto;"
              "temelj\r\nPloča;XC1;12;;;;;\r\n"_w);
    // Ø is not in Windows-1250, so from this edit on FormatCsv writes the whole file as UTF-8 and
    // begins it with the byte-order mark. rfind at position 0 tests that prefix.
    p.members[0].oznaka = "PIL-1 Bušeni pilot Ø80";
    EXPECT_EQ(project::FormatCsv(p).rfind(
                  "\xEF\xBB\xBFprojekt;Garaža\r\noznaka;razredi;promjer;odstupanje", 0),
              0u);
    EXPECT_NE(project::FormatCsv(p).find("\r\nPIL-1 Bušeni pilot Ø80;XC1;12;"), std::string::npos);
    // Parsing the UTF-8 output gives back the same members, so switching the encoding loses no
    // letter.
    EXPECT_EQ(project::ParseTable(project::FormatCsv(p), false).members, p.members);
    // Still empty: the new letter is only in oznaka, which the calculation does not read.
    EXPECT_TRUE(project::MembersWithLettersTheCalculationLacks(p).empty());
    // A lacking letter in razredi, a cell the calculation reads, flags the member. The result
    // holds member indices, here 0, not spreadsheet rows.
    p.members[0].razredi = "XC1Ø";
    EXPECT_EQ(project::MembersWithLettersTheCalculationLacks(p), (std::vector<std::size_t>{0}));
    // The note takes the spreadsheet rows it is given, here 3 and 7, and lists them
    // comma-separated in one sentence.
    EXPECT_EQ(project::LettersTheCalculationLacksNote({3, 7}),
              "Retci 3, 7: proračun čita slova kojih nema u kodnoj stranici Windows-1250 kao „?“ "
              "(tablica ih zadržava).");
}

// Every cell the calculation reads counts, the 2023 columns too; the name alone does not.
TEST(TableText, LettersTheCalculationLacksAreFoundInEveryColumnItReads) {
    project::Project p;
    p.members = {Row("Stup Ø40", "XC1", "12"), Row("Zid", "XC1", "12"), Row("Greda", "XC1", "12")};
    p.members[1].erc = "XRC Ø";
    p.members[2].vijek = "5Ø";
    // Member 0 holds Ø only in its name and is not flagged. Members 1 and 2 hold it in erc and
    // vijek, so the result is {1, 2}.
    EXPECT_EQ(project::MembersWithLettersTheCalculationLacks(p), (std::vector<std::size_t>{1, 2}));
}

TEST(TableText, Windows1250AndPlainAsciiStayWindows1250) {
    const std::string cp1250("oznaka;razredi;promjer\r\nPloča;XC1;12\r\n"_w);
    EXPECT_EQ(project::ParseTable(cp1250, false).encoding, project::TextEncoding::Cp1250);
    // Bytes that are plain ASCII are also recorded as Cp1250, not as UTF-8.
    EXPECT_EQ(project::ParseTable("oznaka;razredi;promjer\r\nA;XC1;12\r\n", false).encoding,
              project::TextEncoding::Cp1250);
    // JSON is written as CSV in UTF-8 only when Windows-1250 would lose a letter.
    const project::Project ploca =
        project::ParseTable(R"([{"oznaka":"Ploča","razredi":"XC1","promjer":12}])", true);
    // JSON input is recorded as Cp1250 while Windows-1250 can hold every letter. It holds č, so
    // the CSV row is written in that code page.
    EXPECT_EQ(ploca.encoding, project::TextEncoding::Cp1250);
    EXPECT_NE(project::FormatCsv(ploca).find("\r\nPloča;"_w), std::string::npos);
    const project::Project json =
        project::ParseTable(R"([{"oznaka":"Stup Ø40","razredi":"XC1","promjer":12}])", true);
    // Windows-1250 cannot hold Ø, so the same kind of JSON is written as UTF-8 and begins with the
    // byte-order mark.
    EXPECT_EQ(project::FormatCsv(json).substr(0, 3), "\xEF\xBB\xBF");
    EXPECT_NE(project::FormatCsv(json).find("\r\nStup Ø40;"), std::string::npos);
}

// Every message about a member names the row a spreadsheet shows for it.
TEST(TableText, RowNumbersAreTheSpreadsheetsRows) {
    project::Project p;
    p.members = {Row("A", "XC1", "12"), Row("B", "XC1", "12"), Row("C", "XC1", "12")};
    // The project and author rows go from both empty to both set, which changes how many rows
    // stand above the header. In each case the rows ParseTableRows reports must equal
    // SpreadsheetRow.
    for (const auto& [projekt, autor] :
         {std::pair{"", ""}, std::pair{"Zgrada", ""}, std::pair{"Zgrada", "Ana"}}) {
        p.projekt = projekt;
        p.autor = autor;
        const auto table = project::ParseTableRows(project::FormatCsv(p), false);
        for (std::size_t i = 0; i < p.members.size(); ++i) {
            EXPECT_EQ(table.rows[i], project::SpreadsheetRow(p, i)) << projekt << autor << i;
        }
    }
    EXPECT_EQ(project::SpreadsheetRow(p, 0), 4);  // projekt, autor, header, then the first
}

TEST(TableText, WrongJsonTypeRefusesThatMemberOnly) {
    // The second member's promjer is a JSON object and the third's razredi an array. Parsing still
    // keeps all three members. The wrong type only surfaces when that member is calculated, with
    // its column and its 1-based element number in the message.
    const auto t = project::ParseTableRows(
        R"([{"oznaka":"Stup","razredi":"XC1","promjer":12},
            {"oznaka":"Greda","razredi":"XC1","promjer":{"mm":16}},
            {"oznaka":"Ploča","razredi":["XC1"],"promjer":12}])",
        true);
    ASSERT_EQ(t.project.members.size(), 3u);
    EXPECT_TRUE(project::CalculateMember(t.project.members[0]).ok);
    const project::MemberResult greda = project::CalculateMember(t.project.members[1]);
    EXPECT_FALSE(greda.ok);
    EXPECT_EQ(greda.column, "promjer");
    EXPECT_EQ(greda.message,
              "Vrijednost stupca „promjer“ u elementu 2 JSON tablice nije tekst, broj ni da/ne: "
              "{\"mm\":16}.");
    EXPECT_EQ(project::CalculateMember(t.project.members[2]).column, "razredi");
    // Corrected in place, the member is read as typed.
    project::Member fixed = t.project.members[1];
    // Once the bad cell holds a string, the same member calculates, so the refusal is tied to that
    // cell and nothing else in the member.
    fixed.promjer = "16";
    EXPECT_TRUE(project::CalculateMember(fixed).ok);
}

// One table's bytes and the oznaka and promjer cells expected from it, in member order. Empty
// vectors mean the table yields no member.
struct LayoutCase {
    const char* name;
    std::string bytes;
    std::vector<std::string> oznake;
    std::vector<std::string> promjeri;
};

TEST(TableText, SeparatorsHeadersAndEmptyTables) {
    // In the tab case, the semicolon and the comma inside cells stay part of the text. The
    // header-only cases, including a project row, blank rows and a byte-order mark without a final
    // line break, all give no member.
    const LayoutCase cases[] = {
        {"tab",
         "oznaka\trazredi\tpromjer\r\nStup; S1\tXC4, XF1\t12\r\nZid\tXC1\t10\r\n",
         {"Stup; S1", "Zid"},
         {"12", "10"}},
        {"header only", "oznaka;razredi;promjer\r\n", {}, {}},
        {"header only, blank rows",
         "projekt,Zgrada\r\noznaka,razredi,promjer\r\n,,\r\n\r\n",
         {},
         {}},
        {"header only, tab, UTF-8 mark", "\xEF\xBB\xBFoznaka\trazredi\tpromjer", {}, {}},
        {"window titles",
         "Oznaka;Razredi izloženosti;Promjer (mm);Δc,dev (mm);Vijek 100 g.;Smanjenje;Prednapeto;"
         "Temelj;Mjerodavni;c_min,dur (mm);c_min,b (mm);c_min (mm);c_nom (mm);Min. razred "
         "betona\r\n"
         "Balkon;XC4, XF1;12;5;da;;;;XF1;30;12;30;35;C30/37\r\n",
         {"Balkon"},
         {"12"}},
    };
    for (const LayoutCase& c : cases) {
        const project::Project p = project::ParseTable(c.bytes, false);
        std::vector<std::string> oznake;
        std::vector<std::string> promjeri;
        for (const auto& m : p.members) {
            oznake.push_back(m.oznaka);
            promjeri.push_back(m.promjer);
        }
        EXPECT_EQ(oznake, c.oznake) << c.name;
        EXPECT_EQ(promjeri, c.promjeri) << c.name;
    }
    // The title Δc,dev (mm) must land in odstupanje and Vijek 100 g. in vijek100. The result
    // titles after Temelj must not disturb the reading.
    const project::Member balkon = project::ParseTable(cases[4].bytes, false).members.at(0);
    EXPECT_EQ(balkon.razredi, "XC4, XF1");
    EXPECT_EQ(balkon.odstupanje, "5");
    EXPECT_EQ(balkon.vijek100, "da");
}

// Every title of the window, the optional columns and their results included, reads back as its
// column (a table copied from the window with the further inputs shown).
TEST(TableText, WindowTitlesOfTheOptionalColumns) {
    // Each title maps to one field: Ploča to ploca, Snop to snop, Δc,dur,γ (mm) to dcDurGama and
    // Spone φ (mm) to spone. The empty cells are not checked.
    const project::Project p = project::ParseTable(
        "Oznaka;Razredi izloženosti;Promjer (mm);Ploča;Kontrola;Neravno;Snop;Agregat (mm);"
        "Kabel (mm);Natega;Δc,dur,γ (mm);Δc,dur,st (mm);Δc,dur,add (mm);Spone φ (mm);"
        "Razred konstr.;c_nom spone (mm)\r\n"
        "Greda;XC3;25;da;ne;;2;40;;;5;0;0;10;S3;40\r\n",
        false);
    ASSERT_EQ(p.members.size(), 1u);
    const project::Member& m = p.members[0];
    EXPECT_EQ(m.ploca, "da");
    EXPECT_EQ(m.kontrola, "ne");
    EXPECT_EQ(m.snop, "2");
    EXPECT_EQ(m.agregat, "40");
    EXPECT_EQ(m.dcDurGama, "5");
    EXPECT_EQ(m.dcDurSt, "0");
    EXPECT_EQ(m.spone, "10");
}

TEST(TableText, SlashSeparatesClasses) {
    // Classes may be split by a slash or a plus with spaces around it. They come back upper-cased
    // in the order given, so xd1 becomes XD1.
    const project::MemberResult r = project::CalculateMember(Row("Balkon", "XC4/XF1 + xd1", "12"));
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_EQ(r.classes, (std::vector<std::string>{"XC4", "XF1", "XD1"}));
}

}  // namespace
