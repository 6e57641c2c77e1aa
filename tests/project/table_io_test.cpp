/*
 * Tests reading and writing the members table. ParseTable and ParseTableRows turn CSV bytes
 * (semicolon or comma separated, Windows-1250 or UTF-8 with or without a byte order mark) or JSON
 * into a project::Project, and FormatCsv writes one back; many tests feed one into the other so
 * that a round trip must give the same project or the same bytes. ParseTableRows also gives each
 * member's row in the source, and every refused table arrives as a project::TableError whose
 * message start is checked. The helpers M, WithOptionalColumns and ReadOf build the expected
 * values the cases compare against.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "project/column_titles.h"
#include "project/table_io.h"
#include "tests/support/test_files.h"
#include "text/encoding.h"
#include "text/literal.h"

namespace {

using namespace text::literals;
using project::Member;

using S = std::string_view;
// Builds a Member by aggregate initialisation, the eight arguments filling its first eight fields
// in this order; every later field is left value-initialised, so M("A", "XC1", "12") has empty
// optional columns and no extra cells.
Member M(S oznaka, S razredi, S promjer, S odstupanje = "", S vijek = "", S smanjenje = "",
         S prednapeto = "", S temelj = "") {
    return {std::string(oznaka),     std::string(razredi), std::string(promjer),
            std::string(odstupanje), std::string(vijek),   std::string(smanjenje),
            std::string(prednapeto), std::string(temelj)};
}

TEST(ParseTable, SemicolonWindows1250AsASpreadsheetSaves) {
    // Header with diacritics and blanks, a project row, trailing empty cells and rows.
    const std::string bytes(
        "Projekt;Stambena zgrada Trešnjevka;;;;;;\r\n"
        "Oznaka;Razredi;Promjer;Odstupanje;Vijek 100;Smanjenje;Prednapeto;Temelj\r\n"
        "Temeljna ploča;XC2;20;;;;;tlo\r\n"
        "Balkon;XC4, XF1;12;10;da;;;\r\n"
        ";;;;;;;\r\n"_w);
    // The project row and the empty trailing cells of the header must not become members; the
    // expected project name shows the Windows-1250 bytes decoded to UTF-8.
    const auto t = project::ParseTableRows(bytes, false);
    EXPECT_EQ(t.project.projekt, "Stambena zgrada Trešnjevka");
    EXPECT_EQ(t.project.autor, "");
    ASSERT_EQ(t.project.members.size(), 2u);
    EXPECT_EQ(t.project.members[0], M("Temeljna ploča", "XC2", "20", "", "", "", "", "tlo"));
    EXPECT_EQ(t.project.members[1], M("Balkon", "XC4, XF1", "12", "10", "da"));
    // Rows are counted from one over the file's lines: the project row is 1 and the header 2, so
    // the members sit on 3 and 4, and the all-empty last row adds no member and no row.
    EXPECT_EQ(t.rows, (std::vector<int>{3, 4}));
}

TEST(ParseTable, CommaUtf8WithByteOrderMarkAndQuotes) {
    const std::string bytes =
        "\xEF\xBB\xBFpromjer,oznaka,razredi,temelj\r\n"
        "16,\"Zid \"\"A\"\", čvor 3\",\"XC4, XF1\",\r\n"
        "12,\"Stup\r\nS1\",XC1,podloga";  // a line break inside quotes; no break at the end
    // The header here puts promjer first and has no odstupanje to prednapeto columns, so cells are
    // placed by column name, and the missing columns read as empty.
    const auto t = project::ParseTableRows(bytes, false);
    ASSERT_EQ(t.project.members.size(), 2u);
    // The doubled quotes inside a quoted cell come back as single quotes, and the comma inside
    // quotes does not split the cell.
    EXPECT_EQ(t.project.members[0], M("Zid \"A\", čvor 3", "XC4, XF1", "16"));
    EXPECT_EQ(t.project.members[1], M("Stup\r\nS1", "XC1", "12", "", "", "", "", "podloga"));
    // The second member's quoted cell holds a line break, yet its row is 3, where the record
    // starts, not 4, where it ends.
    EXPECT_EQ(t.rows, (std::vector<int>{2, 3}));
}

TEST(ParseTable, Utf8WithoutMarkAndSemicolonInsideQuotes) {
    // The header has semicolons, so ';' is the separator, and the one inside the quoted name must
    // not split it.
    const std::string bytes = "oznaka;razredi;promjer\n\"Ploča; os 1–2\";XD3;14\n";
    const auto p = project::ParseTable(bytes, false);
    ASSERT_EQ(p.members.size(), 1u);
    EXPECT_EQ(p.members[0].oznaka, "Ploča; os 1–2");
}

TEST(ParseTable, TableErrorsStopTheWholeTable) {
    struct Case {
        std::string bytes;
        std::string messageStart;
    };
    // Each case gives bytes and the start of the message they must raise, from an empty table
    // through a missing or unknown column and a repeated one to a row with more cells than the
    // header.
    const Case cases[] = {
        {"", "Tablica je prazna."},
        {"\xEF\xBB\xBF\r\n", "Tablica je prazna"},
        {"oznaka;razredi\r\nA;XC1\r\n", "U tablici nedostaje stupac „promjer“"},
        {"oznaka;razredi;promjr;boja\r\nA;XC1;12;plava\r\n", "Nepoznat stupac „promjr“"},
        {"oznaka;razredi;promjer;Oznaka\r\nA;XC1;12;B\r\n", "Stupac „oznaka“ u zaglavlju"},
        {"oznaka;razredi;promjer\r\nA;XC1;12;višak\r\n", "Redak 2 ima podatak „višak“"},
    };
    for (const Case& c : cases) {
        try {
            project::ParseTable(c.bytes, false);
            // Reached only when no exception was thrown; ADD_FAILURE records the failure and lets
            // the loop go on to the other cases.
            ADD_FAILURE() << c.bytes;
        } catch (const project::TableError& e) {
            // rfind with position 0 can only match at the start, so this is a starts-with check on
            // the message.
            EXPECT_EQ(std::string(e.what()).rfind(c.messageStart, 0), 0u) << e.what();
        }
    }
}

TEST(ParseTable, JsonArrayAndObject) {
    // The second object's keys are capitalised and its promjer is a string, while the first gives
    // a number and a boolean: all of them read as the same text cells.
    const std::string array =
        R"([{"oznaka":"Stup S1","razredi":"XC1","promjer":16,"vijek_100":true},
            {"Oznaka":"Ploča","Razredi":"XC3","Promjer":"12","Odstupanje":5,"Temelj":null}])";
    const auto a = project::ParseTableRows(array, true);
    ASSERT_EQ(a.project.members.size(), 2u);
    // JSON number 16 reads as "16" and true as "da"; the null Temelj in the second member reads as
    // an empty cell.
    EXPECT_EQ(a.project.members[0], M("Stup S1", "XC1", "16", "", "da"));
    EXPECT_EQ(a.project.members[1], M("Ploča", "XC3", "12", "5"));
    // For a JSON array each member's row is its one-based position in the array.
    EXPECT_EQ(a.rows, (std::vector<int>{1, 2}));

    const std::string object =
        R"({"projekt":"Garaža","autor":"Ana Šimić","elementi":[{"oznaka":"A","razredi":"XD3","promjer":"16"}]})";
    const auto o = project::ParseTable(object, true);
    EXPECT_EQ(o.projekt, "Garaža");
    EXPECT_EQ(o.autor, "Ana Šimić");
    ASSERT_EQ(o.members.size(), 1u);

    for (const char* bad :
         {"[", "[]", "{\"elementi\":{}}", "[{\"oznaka\":\"A\",\"razredi\":\"XC1\"}]",
          "[{\"oznaka\":\"A\",\"razredi\":\"XC1\",\"promjr\":1,\"boja\":2}]"}) {
        EXPECT_THROW(project::ParseTable(bad, true), project::TableError) << bad;
    }
}

TEST(FormatCsv, RoundTripKeepsEveryCellAndTheProject) {
    project::Project p;
    // The name holds both the separator and quotes, so it must be written quoted with the inner
    // quotes doubled.
    p.projekt = "Zgrada; \"Sjever\"";
    p.autor = std::string("Ivo Čačić");
    p.members = {M("Zid podruma", "XC2, XD1", "16", "10", "", "", "", "tlo"),
                 M(" Stup; S1 ", "XC1", "20", "", "da", "1", "x", ""),
                 M("Ploča\r\nnad garažom", "XD3+XC3", "14", "5", "ne", "0", "", "podloga")};
    const std::string csv = project::FormatCsv(p);
    // The rows above the oznaka header are projekt then autor, each a name cell and a value cell.
    EXPECT_EQ(csv.substr(0, csv.find("oznaka")),
              "projekt;\"Zgrada; \"\"Sjever\"\"\"\r\nautor;Ivo Čačić\r\n"_w);
    EXPECT_EQ(project::ParseTable(csv, false), p) << csv;

    project::Project bare;
    bare.members = {M("A", "X0", "8")};
    // A project without projekt or autor writes no such rows, and all eight base columns are
    // written even where every cell is empty.
    EXPECT_EQ(project::FormatCsv(bare),
              "oznaka;razredi;promjer;odstupanje;vijek_100;smanjenje;prednapeto;temelj\r\n"
              "A;X0;8;;;;;\r\n");
    EXPECT_EQ(project::ParseTable(project::FormatCsv(bare), false), bare);
}

// A beam with bundled bars and links, a precast slab with a duct, a tendon member.
project::Project WithOptionalColumns() {
    // keptColumns lists the optional columns in the same fixed order FormatCsv writes them, which
    // is also the order ParseTable records them in, so a table read back compares equal to this
    // project.
    project::Project p;
    p.projekt = "Hala";
    p.parametri = "parametri/hr.json";
    Member beam = M("Greda G2", "XC3, XM2", "25");
    beam.snop = "3";
    beam.agregat = "40";
    beam.spone = "10";
    beam.dcDurAdd = "5";
    Member slab = M("Ploča P2", "XC1", "12", "5");
    slab.ploca = "da";
    slab.kontrola = "x";
    slab.kabel = "60x40";
    // The diameter keeps its decimal comma as typed; cells stay text.
    Member tendon = M("Nosač N1", "XD1", "15,7");
    tendon.natega = "uže";
    tendon.neravno = "1";
    tendon.dcDurGama = "10";
    tendon.dcDurSt = "5";
    p.members = {beam, slab, tendon};
    p.keptColumns = {"ploca",  "kontrola",    "neravno",   "snop",       "agregat", "kabel",
                     "natega", "dc_dur_gama", "dc_dur_st", "dc_dur_add", "spone"};
    return p;
}

TEST(ParseTable, OptionalColumnsAndTheParametersRow) {
    // Header spellings "ploča", "dc dur gama" and "DC_DUR_ST" reach the same fields as ploca,
    // dc_dur_gama and dc_dur_st, and the parametri row may come before the Projekt row.
    const std::string bytes(
        "parametri;parametri/hr.json\r\n"
        "Projekt;Hala\r\n"
        "oznaka;razredi;promjer;odstupanje;ploča;kontrola;neravno;snop;agregat;kabel;natega;"
        "dc dur gama;DC_DUR_ST;dc_dur_add;spone\r\n"
        "Greda G2;XC3, XM2;25;;;;;3;40;;;;;5;10\r\n"
        "Ploča P2;XC1;12;5;da;x;;;;60x40;;;;;\r\n"
        "Nosač N1;XD1;15,7;;;;1;;;;uže;10;5;;\r\n"_w);
    EXPECT_EQ(project::ParseTable(bytes, false), WithOptionalColumns());

    const std::string json = R"({"projekt":"Hala","parametri":"parametri/hr.json","elementi":[
        {"oznaka":"Greda G2","razredi":"XC3, XM2","promjer":25,"snop":3,"agregat":40,
         "dc_dur_add":5,"spone":10},
        {"oznaka":"Ploča P2","razredi":"XC1","promjer":12,"odstupanje":5,"ploca":true,
         "kontrola":"x","kabel":"60x40"},
        {"oznaka":"Nosač N1","razredi":"XD1","promjer":"15,7","neravno":1,"natega":"uže",
         "dc_dur_gama":10,"dc_dur_st":5}]})";
    project::Project fromJson = WithOptionalColumns();
    fromJson.members[1].ploca = "da";  // JSON true reads as da
    EXPECT_EQ(project::ParseTable(json, true), fromJson);
}

TEST(FormatCsv, OptionalColumnsAreWrittenWhenUsedAndReadBack) {
    const project::Project p = WithOptionalColumns();
    const std::string csv = project::FormatCsv(p);
    // On writing, projekt comes before parametri whatever order they were read in, and the
    // optional columns follow the eight base ones.
    EXPECT_EQ(csv.substr(0, csv.find("\r\nGreda")),
              "projekt;Hala\r\nparametri;parametri/hr.json\r\n"
              "oznaka;razredi;promjer;odstupanje;vijek_100;smanjenje;prednapeto;temelj;ploca;"
              "kontrola;neravno;snop;agregat;kabel;natega;dc_dur_gama;dc_dur_st;dc_dur_add;spone");
    EXPECT_EQ(project::ParseTable(csv, false), p) << csv;

    // Only the optional columns some member uses are written, in their fixed order; read back,
    // the table keeps them.
    project::Project one;
    // No keptColumns here, so only optional columns that some member fills are written: ploca for
    // A and spone for B, ploca first by the fixed order.
    one.members = {M("A", "XC1", "12"), M("B", "XC1", "12")};
    one.members[1].spone = "8";
    one.members[0].ploca = "ne";
    EXPECT_EQ(project::FormatCsv(one),
              "oznaka;razredi;promjer;odstupanje;vijek_100;smanjenje;prednapeto;temelj;ploca;"
              "spone\r\nA;XC1;12;;;;;;ne;\r\nB;XC1;12;;;;;;;8\r\n");
    // Reading records the optional columns it met, so the expected project must carry them to
    // compare equal.
    one.keptColumns = {"ploca", "spone"};
    EXPECT_EQ(project::ParseTable(project::FormatCsv(one), false), one);
}

// A table is written back with the optional columns it was read with, even with every cell in
// them empty (a template with an empty spone column keeps it), and with any a member now uses;
// a table without them comes back byte for byte.
TEST(FormatCsv, OptionalColumnsReadAreWrittenBackEvenWhenEmpty) {
    // edit is a plain function pointer; the captureless lambdas below convert to it.
    struct Case {
        std::string read;
        bool json;
        std::string written;  // as FormatCsv writes the table read, after the edit
        void (*edit)(project::Project&);
    };
    const auto none = [](project::Project&) {};
    const Case cases[] = {
        {"oznaka;razredi;promjer;spone\r\nA;XC1;12;\r\nB;XC2;16;\r\n", false,
         "oznaka;razredi;promjer;odstupanje;vijek_100;smanjenje;prednapeto;temelj;spone\r\n"
         "A;XC1;12;;;;;;\r\nB;XC2;16;;;;;;\r\n",
         none},
        // Cleared in the window: the column stays; another one is taken into use.
        {"oznaka;razredi;promjer;odstupanje;vijek_100;smanjenje;prednapeto;temelj;ploca;spone\r\n"
         "A;XC1;12;;;;;;da;8\r\n",
         false,
         "oznaka;razredi;promjer;odstupanje;vijek_100;smanjenje;prednapeto;temelj;ploca;snop;"
         "spone\r\nA;XC1;12;;;;;;;2;\r\n",
         [](project::Project& p) {
             // Clearing both cells keeps ploca and spone, since they were read; snop is newly used
             // and lands between them by the fixed order.
             p.members[0].ploca.clear();
             p.members[0].spone.clear();
             p.members[0].snop = "2";
         }},
        {R"([{"oznaka":"A","razredi":"XC1","promjer":12},
             {"oznaka":"B","razredi":"XC1","promjer":12,"kabel":null,"natega":""}])",
         true,
         "oznaka;razredi;promjer;odstupanje;vijek_100;smanjenje;prednapeto;temelj;kabel;"
         "natega\r\nA;XC1;12;;;;;;;\r\nB;XC1;12;;;;;;;\r\n",
         none},
        {"oznaka;razredi;promjer;odstupanje;vijek_100;smanjenje;prednapeto;temelj\r\n"
         "A;XC1;12;;;;;\r\n",
         false,
         "oznaka;razredi;promjer;odstupanje;vijek_100;smanjenje;prednapeto;temelj\r\n"
         "A;XC1;12;;;;;\r\n",
         none},
    };
    for (const Case& c : cases) {
        project::Project p = project::ParseTable(c.read, c.json);
        c.edit(p);
        EXPECT_EQ(project::FormatCsv(p), c.written) << c.read;
        // Reading the written form and writing it again must give the same bytes, so the written
        // form is stable.
        EXPECT_EQ(project::FormatCsv(project::ParseTable(c.written, false)), c.written);
    }
}

TEST(ParametersFile, NamedRelativeToTheTableFolder) {
    project::Project p;
    // A project without parametri gives an empty path.
    EXPECT_EQ(project::ParametersFile(p, "/gradnja/zgrada.csv"), std::filesystem::path());
    // The surrounding blanks are trimmed, and the relative name is joined to the table's own
    // folder.
    p.parametri = " hr.json ";
    EXPECT_EQ(project::ParametersFile(p, "/gradnja/zgrada.csv"),
              std::filesystem::path("/gradnja/hr.json"));
    p.parametri = "/usr/share/parametri/hr.json";
    EXPECT_EQ(project::ParametersFile(p, "/gradnja/zgrada.csv"),
              std::filesystem::path("/usr/share/parametri/hr.json"));
    p.parametri = std::string("Čakovec/nacionalni.json");
    // A table named without a folder leaves the relative parameters name as it is.
    EXPECT_EQ(project::ParametersFile(p, "zgrada.csv"),
              std::filesystem::path("Čakovec/nacionalni.json"));
}

TEST(ReadTable, FileNameChoosesTheReaderAndUnreadableFileIsATableError) {
    const test_support::TempFolder dir("vs-table-io");
    // The upper-case extension still chooses the JSON reader.
    const auto json = dir / "elementi.JSON";
    std::ofstream(json) << R"([{"oznaka":"A","razredi":"XC1","promjer":"12"}])";
    EXPECT_EQ(project::ReadTable(json).members.size(), 1u);
    try {
        project::ReadTable(dir / "nema.csv");
        ADD_FAILURE();
    } catch (const project::TableError& e) {
        // A missing file is not a filesystem exception but a TableError naming the file.
        EXPECT_NE(std::string(e.what()).find("nema.csv"), std::string::npos) << e.what();
    }
}

TEST(ParseTable, QuoteInsideAnUnquotedCellIsKeptAndTheNextRowStillReads) {
    // A quote inside a cell that does not start with one is kept as a character and opens no
    // quoted section, so the following rows are not swallowed into it.
    const auto t = project::ParseTableRows(
        "oznaka;razredi;promjer\r\nZid \"A\";XC1;12\r\nStup \"B\" 2;XC2;16\r\nGreda;XC3;20\r\n",
        false);
    ASSERT_EQ(t.project.members.size(), 3u);
    EXPECT_EQ(t.project.members[0], M("Zid \"A\"", "XC1", "12"));
    EXPECT_EQ(t.project.members[1], M("Stup \"B\" 2", "XC2", "16"));
    EXPECT_EQ(t.project.members[2], M("Greda", "XC3", "20"));
    EXPECT_EQ(t.rows, (std::vector<int>{2, 3, 4}));
}

TEST(FormatCsv, NameBeginningOrEndingWithABlankIsQuoted) {
    project::Project p;
    p.members = {M("Zid ", "XC1", "12"), M(" Stup", "XC2", "16")};
    const std::string csv = project::FormatCsv(p);
    // Names with a leading or trailing blank are quoted on writing, and reading the quotes back
    // restores the blank.
    EXPECT_EQ(csv.substr(csv.find("\r\n") + 2),
              "\"Zid \";XC1;12;;;;;\r\n"
              "\" Stup\";XC2;16;;;;;\r\n");
    EXPECT_EQ(project::ParseTable(csv, false), p);
}

TEST(ParseTable, Utf8TableWithoutAFinalLineBreakEndingInALetterOfTwoBytes) {
    // "č" is C4 8D in UTF-8: the last two bytes of the file.
    const auto p = project::ParseTable("promjer;razredi;oznaka\n12;XC1;Zid č", false);
    ASSERT_EQ(p.members.size(), 1u);
    EXPECT_EQ(p.members[0].oznaka, "Zid č");
}

TEST(ParseTable, HeaderTypedWithDiacriticsIsRecognised) {
    struct Case {
        // Each header is tried in UTF-8 and again converted to Windows-1250, so both encodings
        // must recognise the misspelt letters.
        std::string header;  // UTF-8, then Windows-1250
        Member member;
    };
    const Case cases[] = {
        {"oznaka;ražredi;promjer;vijek_100", M("A", "XC1", "12", "", "da")},
        {"OZNAKA;RAŽREDI;PROMJER;VIJEK 100", M("A", "XC1", "12", "", "da")},
        {"oznaka;razredi;promjer;šmanjenje", M("A", "XC1", "12", "", "", "da")},
        {"oznaka;razredi;promjer;ŠMANJENJE", M("A", "XC1", "12", "", "", "da")},
        {"oznaka;razredi;promjer;ođstupanje", M("A", "XC1", "12", "da")},
        {"oznaka;razredi;promjer;OĐSTUPANJE", M("A", "XC1", "12", "da")},
    };
    for (const Case& c : cases) {
        const std::string utf8 = c.header + "\r\nA;XC1;12;da\r\n";
        const std::string cp1250 = text::Utf8ToCp1250(utf8);
        // Every header has a letter beyond ASCII, so the two forms differ and the inner loop tests
        // two distinct inputs.
        ASSERT_NE(cp1250, utf8) << c.header;  // the Windows-1250 form is the other one
        for (const std::string& bytes : {utf8, cp1250}) {
            const auto p = project::ParseTable(bytes, false);
            ASSERT_EQ(p.members.size(), 1u) << c.header;
            EXPECT_EQ(p.members[0], c.member) << c.header;
        }
    }
}

TEST(ParseTable, JsonFalseReadsAsNe) {
    const auto p = project::ParseTable(
        R"([{"oznaka":"A","razredi":"XC1","promjer":12,"vijek_100":false,"smanjenje":true,)"
        R"("prednapeto":false}])",
        true);
    ASSERT_EQ(p.members.size(), 1u);
    // JSON false reads as "ne", just as true reads as "da".
    EXPECT_EQ(p.members[0], M("A", "XC1", "12", "", "ne", "da", "ne"));
    // A name given as true reads as a yes/no cell does.
    const auto named =
        project::ParseTable(R"([{"oznaka":true,"razredi":"XC1","promjer":12}])", true);
    ASSERT_EQ(named.members.size(), 1u);
    EXPECT_EQ(named.members[0].oznaka, "da");
}

// A header of the project window's titles, as a table copied from the window carries, gives
// every field the value of its own column.
TEST(ParseTable, HeaderOfTheWindowsTitlesGivesEveryFieldItsOwnColumn) {
    std::string header;
    std::string row;
    // The header is the window's titles joined by ';', and the row gives cell i the text "c" and
    // its index, so each field's value shows which column fed it.
    for (std::size_t i = 0; i < project::kInputColumnTitles.size(); ++i) {
        header += std::string(i == 0 ? "" : ";") + project::kInputColumnTitles[i];
        row += (i == 0 ? "c" : ";c") + std::to_string(i);
    }
    const auto p = project::ParseTable(header + "\r\n" + row + "\r\n", false);
    ASSERT_EQ(p.members.size(), 1u);
    const Member& m = p.members[0];
    const std::string* fields[] = {
        &m.oznaka,     &m.razredi, &m.promjer, &m.odstupanje, &m.vijek100, &m.smanjenje,
        &m.prednapeto, &m.temelj,  &m.ploca,   &m.kontrola,   &m.neravno,  &m.snop,
        &m.agregat,    &m.kabel,   &m.natega,  &m.dcDurGama,  &m.dcDurSt,  &m.dcDurAdd,
        &m.spone,      &m.erc,     &m.vijek};
    // The fields list must cover every title, or a title would go unchecked.
    ASSERT_EQ(std::size(fields), project::kInputColumnTitles.size());
    for (std::size_t i = 0; i < std::size(fields); ++i) {
        EXPECT_EQ(*fields[i], "c" + std::to_string(i)) << project::kInputColumnTitles[i];
    }
}

TEST(ParseTable, UnknownTopLevelJsonKeyIsRefusedByName) {
    try {
        project::ParseTable(
            R"({"projekt":"P","boja":"plava","elementi":[{"oznaka":"A","razredi":"XC1","promjer":12}]})",
            true);
        ADD_FAILURE() << "an unknown key was passed over";
    } catch (const project::TableError& e) {
        // The message names the unknown key and lists the four top-level keys accepted.
        EXPECT_EQ(
            std::string(e.what()),
            "Nepoznat ključ „boja“ u JSON tablici (poznati: projekt, autor, parametri, elementi).");
    }
}

}  // namespace

// The cells of a member under the column names of its table, worked out once for the whole
// table: a kept column's empty cell included, an unknown name giving an empty cell.
TEST(MemberCells, FollowTheColumnNamesGiven) {
    project::Project p;
    p.members = {M("Zid", "XC2", "16", "", "", "", "", "tlo")};
    p.members[0].snop = "2";
    p.keptColumns = {"spone"};
    // ColumnNames gives the eight base columns, then optional ones that a member uses (snop) or
    // that the table kept (spone), in the fixed order.
    const auto columns = project::ColumnNames(p);
    EXPECT_EQ(columns, (std::vector<std::string_view>{"oznaka", "razredi", "promjer", "odstupanje",
                                                      "vijek_100", "smanjenje", "prednapeto",
                                                      "temelj", "snop", "spone"}));
    EXPECT_EQ(project::MemberCells(columns, p.members[0]),
              (std::vector<std::string_view>{"Zid", "XC2", "16", "", "", "", "", "tlo", "2", ""}));
    // Cells follow the names given, in their order: the kept but empty spone gives "", as does the
    // unknown boja.
    EXPECT_EQ(project::MemberCells({"spone", "boja", "oznaka"}, p.members[0]),
              (std::vector<std::string_view>{"", "", "Zid"}));
}

namespace {

// What a table read gives beyond its members' own cells.
struct Read {
    std::string projekt;
    std::vector<std::string> extraColumns;
    // Inner vectors follow extraColumns, one cell per column.
    std::vector<std::vector<std::string>> extra;  // each member's extra cells
    std::vector<std::string> oznake;
    std::vector<int> rows;
    // The empty initialiser lets a case leave this field out and still expect no rows above the
    // header.
    std::vector<std::vector<std::string>> leadingRows{};  // kept above the header
};

// Flattens a parse into plain vectors so each case compares name lists, cells and rows without
// building whole members.
Read ReadOf(const std::string& bytes, bool json = false) {
    const auto t = project::ParseTableRows(bytes, json);
    // Positional: projekt, extraColumns, extra, oznake, rows, then leadingRows.
    Read r{t.project.projekt, t.project.extraColumns, {}, {}, t.rows, t.project.leadingRows};
    for (const auto& m : t.project.members) {
        r.extra.push_back(m.extra);
        r.oznake.push_back(m.oznaka);
    }
    return r;
}

}  // namespace

// The header is the first row naming the required columns: a title or a date above it is passed
// over, the project's own rows are read there as before, and columns the program does not use
// are kept with their cells.
TEST(ParseTable, HeaderBelowOtherRowsAndColumnsNotUsed) {
    struct Case {
        const char* name;
        std::string bytes;
        bool json;
        Read expected;
    };
    const Case cases[] = {
        {"date and title above",
         "Datum;17.12.2026\r\nZGRADA A – stupovi;;\r\n\r\noznaka;razredi;promjer\r\n"
         "S1;XC1;16\r\n",
         false,
         {"", {}, {{}}, {"S1"}, {5}, {{"Datum", "17.12.2026"}, {"ZGRADA A – stupovi", "", ""}}}},
        {"project rows among them",
         "projekt;Hala\r\nDatum;17.12.2026\r\noznaka;razredi;promjer\r\nS1;XC1;16\r\n",
         false,
         {"Hala", {}, {{}}, {"S1"}, {4}, {{"Datum", "17.12.2026"}}}},
        {"a title naming a column is no header",
         "Promjer i razredi;oznaka\r\noznaka;razredi;promjer\r\nS1;XC1;16\r\n",
         false,
         {"", {}, {{}}, {"S1"}, {3}, {{"Promjer i razredi", "oznaka"}}}},
        {"the results table's parameter set row is passed over",
         "projekt;Hala\r\nskup parametara;Skup HR NA\r\nOznaka;Razredi;Promjer (mm)\r\n"
         "S1;XC1;16\r\n",
         false,
         {"Hala", {}, {{}}, {"S1"}, {4}}},
        {"notes, floor and position kept in order",
         "napomena;oznaka;kat;razredi;promjer;Pozicija \r\n"
         "provjeriti;S1;P+1;XC1;16;\r\n;S2;;XC2;12;POS 7\r\n",
         false,
         {"",
          {"napomena", "kat", "Pozicija "},
          {{"provjeriti", "P+1", ""}, {"", "", "POS 7"}},
          {"S1", "S2"},
          {2, 3}}},
        {"a short row leaves its extra cells empty",
         "oznaka,razredi,promjer,napomena\r\nS1,XC1,16\r\n",
         false,
         {"", {"napomena"}, {{""}}, {"S1"}, {2}}},
        {"a column near one the header has is a column of its own",
         "oznaka;razredi;promjer;razred\r\nS1;XC1;16;C30/37\r\n",
         false,
         {"", {"razred"}, {{"C30/37"}}, {"S1"}, {2}}},
        {"JSON keys the program does not use",
         R"([{"oznaka":"S1","razredi":"XC1","promjer":16,"napomena":"nova","kat":2},
             {"oznaka":"S2","razredi":"XC1","promjer":16,"kat":null}])",
         true,
         {"", {"kat", "napomena"}, {{"2", "nova"}, {"", ""}}, {"S1", "S2"}, {1, 2}}},
    };
    for (const Case& c : cases) {
        const Read r = ReadOf(c.bytes, c.json);
        EXPECT_EQ(r.projekt, c.expected.projekt) << c.name;
        EXPECT_EQ(r.extraColumns, c.expected.extraColumns) << c.name;
        EXPECT_EQ(r.extra, c.expected.extra) << c.name;
        EXPECT_EQ(r.oznake, c.expected.oznake) << c.name;
        EXPECT_EQ(r.rows, c.expected.rows) << c.name;
        EXPECT_EQ(r.leadingRows, c.expected.leadingRows) << c.name;
    }
}

// An unknown header within two letters of a known column the header lacks is a misspelling:
// the table is refused, naming the column meant; a header with no row naming the required
// columns is told as before.
TEST(ParseTable, MisspeltHeaderIsRefusedWithTheColumnMeant) {
    struct Case {
        std::string bytes;
        bool json;
        std::string message;  // the start of the message
    };
    const Case cases[] = {
        {"oznaka;razredi;promjr\r\nS1;XC1;16\r\n", false,
         "Nepoznat stupac „promjr“ u zaglavlju tablice – mislili ste „promjer“? Poznati stupci: "
         "oznaka, razredi,"},
        {"Datum;17.12.2026\r\nOznaka;Razredy;Promjer\r\nS1;XC1;16\r\n", false,
         "Nepoznat stupac „Razredy“ u zaglavlju tablice – mislili ste „razredi“?"},
        {"oznaka;razredi;promjer;agregt\r\nS1;XC1;16;\r\n", false,
         "Nepoznat stupac „agregt“ u zaglavlju tablice – mislili ste „agregat“?"},
        {"oznaka;razredi;promjer;Spone (cm)\r\nS1;XC1;16;\r\n", false,
         "Nepoznat stupac „Spone (cm)“ u zaglavlju tablice – mislili ste „spone“?"},
        {"oznaka;razredi;promjer;vjek 100\r\nS1;XC1;16;\r\n", false,
         "Nepoznat stupac „vjek 100“ u zaglavlju tablice – mislili ste „vijek_100“?"},
        {R"([{"oznaka":"S1","razredi":"XC1","promjer":16,"odstupnje":5}])", true,
         "Nepoznat stupac „odstupnje“ u zaglavlju tablice – mislili ste „odstupanje“?"},
        {"Datum;17.12.2026\r\noznaka;razredi\r\nS1;XC1\r\n", false,
         "U tablici nedostaje stupac „promjer“"},
    };
    for (const Case& c : cases) {
        try {
            project::ParseTable(c.bytes, c.json);
            ADD_FAILURE() << c.bytes;
        } catch (const project::TableError& e) {
            EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << e.what();
        }
    }
}

// What the engineer typed beyond the members' own columns comes back byte for byte, in
// Windows-1250 and in UTF-8 with its mark: a notes column the program does not use, and a date
// and a title row above the project rows (their cells as typed, a decimal point too).
TEST(FormatCsv, ColumnsNotUsedRoundTripByteForByte) {
    const struct {
        std::string body;
        std::size_t extraColumns;
        std::size_t leadingRows;
    } cases[] = {
        {"projekt;Garaža\r\n"
         "oznaka;razredi;promjer;odstupanje;vijek_100;smanjenje;prednapeto;temelj;napomena;kat\r\n"
         "Zid Z1;XC2;16;;;;;tlo;\"provjeriti; nacrt 3\";-1\r\n"
         "Ploča P1;XD3;14;5;da;;;;Ø80 otvor;\r\n",
         2, 0},
        {"Datum;17.12.2026;;;;;;\r\n"
         "\"ZGRADA A; stupovi\";verzija 1.5;;;;;;\r\n"
         "projekt;Garaža\r\n"
         "autor;Ana Šimić\r\n"
         "oznaka;razredi;promjer;odstupanje;vijek_100;smanjenje;prednapeto;temelj\r\n"
         "Stup S1;XC1;16;;;;;\r\n",
         0, 2}};
    for (const auto& c : cases) {
        // Each body is tried converted to Windows-1250 and with a UTF-8 byte order mark; writing
        // must give the same bytes back, mark and encoding included.
        for (const std::string& bytes : {text::Utf8ToCp1250(c.body), "\xEF\xBB\xBF" + c.body}) {
            const project::Project p = project::ParseTable(bytes, false);
            // napomena and kat in the first case, and the date and title rows in the second, must
            // be kept for the bytes to come back.
            EXPECT_EQ(p.extraColumns.size(), c.extraColumns);
            EXPECT_EQ(p.leadingRows.size(), c.leadingRows);
            EXPECT_EQ(project::FormatCsv(p), bytes);
        }
    }
}

TEST(ExtraCell, NamesTheCellUnderAColumnTheProjectHas) {
    const project::Project p =
        project::ParseTable("oznaka;razredi;promjer;napomena;kat\r\nS1;XC1;16;nova;2\r\n", false);
    Member added = M("S2", "XC1", "12");
    const struct {
        const Member* member;
        const char* column;
        // A null cell here means ExtraCell must return a null pointer.
        const char* cell;  // null: no such column
    } cases[] = {{&p.members[0], "napomena", "nova"},
                 {&p.members[0], "kat", "2"},
                 {&added, "kat", ""},
                 {&p.members[0], "oznaka", nullptr},
                 {&p.members[0], "boja", nullptr}};
    for (const auto& c : cases) {
        const std::string* cell = project::ExtraCell(p, *c.member, c.column);
        if (c.cell == nullptr) {
            EXPECT_EQ(cell, nullptr) << c.column;
        } else {
            ASSERT_NE(cell, nullptr) << c.column;
            EXPECT_EQ(*cell, c.cell) << c.column;
        }
    }
    // The note names the unused columns in their header order.
    EXPECT_EQ(project::UnusedColumnsNote(p),
              "Stupci koje program ne koristi (zadržani su): „napomena“, „kat“.");
}

// A ";"-separated table writes a decimal number with a comma, as a Croatian spreadsheet reads
// it (a point would be read as a date); other texts and the columns the program does not use
// stay as typed, and the table reads back to the same covers.
TEST(FormatCsv, DecimalsWithACommaUnderSemicolons) {
    const struct {
        const char* typed;
        const char* written;
    } cases[] = {{"15.7", "15,7"},   {"15,7", "15,7"}, {"-0.5", "-0,5"}, {"16", "16"},
                 {"1.2.3", "1.2.3"}, {"15.", "15."},   {".5", ".5"},     {"XC4.1", "XC4.1"}};
    for (const auto& c : cases) {
        project::Project p;
        p.extraColumns = {"visina"};
        Member tendon = M("N1", "XD1", c.typed);
        tendon.natega = "uže";
        // The extra column's cell "2.5" must stay with its point, as the check below it expects.
        tendon.extra = {"2.5"};
        p.members = {tendon};
        const std::string csv = project::FormatCsv(p);
        EXPECT_NE(csv.find(std::string("\r\nN1;XD1;") + c.written + ";"), std::string::npos)
            << c.typed << "\n"
            << csv;
        EXPECT_NE(csv.find(";2.5\r\n"), std::string::npos) << csv;
    }
    project::Project p;
    Member tendon = M("N1", "XD1", "15.7");
    tendon.natega = "uže";
    p.members = {tendon};
    const project::Project back = project::ParseTable(project::FormatCsv(p), false);
    // Read back, the diameter is "15,7", and the check below requires the calculation to give the
    // same Cnom as from the "15.7" it was written from.
    EXPECT_EQ(back.members[0].promjer, "15,7");
    ASSERT_TRUE(project::CalculateMember(back.members[0]).ok);
    EXPECT_EQ(project::CalculateMember(back.members[0]).record.Cnom,
              project::CalculateMember(p.members[0]).record.Cnom);
}
