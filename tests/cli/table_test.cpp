// The table run of the command-line program: a whole building from a CSV or JSON table.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "run_program.h"
#include "tests/support/test_files.h"

namespace fs = std::filesystem;

namespace {

using test_support::Bytes;
using test_support::Files;
using testing::ElementsAre;
using testing::HasSubstr;
using testing_support::RunProgram;

// Every test runs the built program as a child process and compares its status, stdout, stderr and
// written files.
const std::string kCli = VS_BINARY_DIR "/bin/valdorin-sloj-cli";
const fs::path kSample = VS_SOURCE_DIR "/resources/primjer-zgrada.csv";

// Splits on \n only; a '\r' before it stays at the end of the line.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

class TableRunTest : public testing::Test {
protected:
    // Binary mode keeps \r\n and other bytes exactly as given. The path is returned so it can be
    // passed straight to --table.
    fs::path Write(const std::string& name, const std::string& bytes) {
        std::ofstream(dir_ / name, std::ios::binary) << bytes;
        return dir_ / name;
    }

    // folder_ is declared before dir_ so it exists when dir_ reads folder_.Path().
    test_support::TempFolder folder_{"vs-cli-table"};
    const fs::path dir_ = folder_.Path();
};

// Plain run: one stdout line per member, in table order.
TEST_F(TableRunTest, SampleBuildingOneLinePerMember) {
    const auto run = RunProgram(kCli, {"--table", kSample.string()});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const auto lines = Lines(run.out);
    // The sample has fourteen members.
    ASSERT_EQ(lines.size(), 14u);
    EXPECT_EQ(lines[0],
              "TP-1 Temeljna ploča: c_nom = 85 mm, c_min = 75 mm, razredi XC2, minimalni razred "
              "betona C25/30");
    // The twelfth member has two classes, so its line names the governing one.
    EXPECT_EQ(lines[11],
              "B-1 Balkonska ploča: c_nom = 45 mm, c_min = 35 mm, razredi XC4, XF1 (mjerodavan "
              "XF1), minimalni razred betona C30/37");
}

// Two rows fail for different columns while the rows around them still calculate.
TEST_F(TableRunTest, BadRowAmongGoodOnesIsReportedAndTheRestIsWritten) {
    // The decimal comma in 16,5 is not a whole number, and XZ is not a known class.
    const auto table = Write("t.csv",
                             "oznaka;razredi;promjer\r\n"
                             "Zid;XC2;16\r\n"
                             "Stup;XC1;16,5\r\n"
                             "Ploča;XC1+XZ;12\r\n"
                             "Greda;XC3;16\r\n");
    const auto run =
        RunProgram(kCli, {"--table", table.string(), "--summary", (dir_ / "zbirni.rtf").string(),
                          "--reports", (dir_ / "izv").string(), "--date", "1.1.2027."});
    // Any failed row gives status 1, even though the good rows are written.
    EXPECT_EQ(run.status, 1);
    // Row numbers count the header as row 1, so Stup is row 3. The closing warning counts the
    // failed members: 2.
    EXPECT_EQ(run.err,
              "Redak 3 (Stup), stupac promjer: Promjer armature nije cijeli broj milimetara: "
              "„16,5“.\n"
              "Redak 4 (Ploča), stupac razredi: Nepoznat razred izloženosti „XZ“. Dopušteni su X0, "
              "XC1 do XC4, XD1 do XD3, XS1 do XS3 i XF1 do XF4.\n"
              "Upozorenje: zbirni izvještaj zapisan je s elementima koji nisu izračunati "
              "(označeni s GREŠKA; broj elemenata s greškom: 2).\n");
    // One line per member in table order, the failed ones marked with their column, then the
    // written files: summary first, then reports for calculated members only.
    EXPECT_THAT(Lines(run.out),
                ElementsAre(HasSubstr("Zid: c_nom = 35 mm"), "Stup: GREŠKA (stupac promjer)",
                            "Ploča: GREŠKA (stupac razredi)", HasSubstr("Greda: c_nom = 35 mm"),
                            // then the full path of every file written
                            (dir_ / "zbirni.rtf").string(), (dir_ / "izv/Zid.rtf").string(),
                            (dir_ / "izv/Greda.rtf").string()));
    // No report is written for a member that failed.
    EXPECT_THAT(Files(dir_ / "izv"), ElementsAre("Greda.rtf", "Zid.rtf"));
    const std::string summary = Bytes(dir_ / "zbirni.rtf");
    // Failed members still get a row in the summary; \fs16 is the RTF font size in half-points.
    EXPECT_THAT(summary, HasSubstr("{\\fs16 Stup}\\cell"));
    // The letter outside ASCII appears as an RTF hex escape of a code-page byte.
    EXPECT_THAT(summary, HasSubstr("GRE\\'8aKA (stupac promjer)"));
    EXPECT_THAT(summary, HasSubstr("{\\fs16 Greda}\\cell"));
}

// A member report names its member, the project and the author under the title; a letter
// Windows-1250 lacks is kept in the output, the documents and the report's file name, with no
// word about it. Only where the calculation reads such a letter is it told, once for the run.
TEST_F(TableRunTest, MemberReportsNameTheirMemberAndKeepEveryLetter) {
    // Both the project name and the member name contain a letter outside Windows-1250; the
    // author's letters are inside it.
    const auto table = Write("t.csv",
                             "projekt;Garaža Ø\r\n"
                             "oznaka;razredi;promjer\r\n"
                             "SP-4 Stupovi Ø40;XC4/XF1;16\r\n"
                             "Zid;XC2;16\r\n");
    const auto run =
        RunProgram(kCli, {"--table", table.string(), "--author", "Ana Šimić", "--reports",
                          (dir_ / "izv").string(), "--date", "1.1.2027."});
    // A letter in names alone brings no message, so stderr stays empty.
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_THAT(
        Lines(run.out),
        ElementsAre(HasSubstr("SP-4 Stupovi Ø40: c_nom = "), HasSubstr("Zid: c_nom = "),
                    (dir_ / "izv/SP-4 Stupovi Ø40.rtf").string(), (dir_ / "izv/Zid.rtf").string()));
    const std::string report = Bytes(dir_ / "izv/SP-4 Stupovi Ø40.rtf");
    EXPECT_THAT(report,
                HasSubstr("\r\n\\pard\\qc\\sa240 prema HRN EN 1992-1-1, poglavlje 4.4.1\\par\r\n"
                          "\\pard\\sa60 Element: SP-4 Stupovi \\u216?40\\par\r\n"
                          "\\pard\\sa60 Projekt: Gara\\'9ea \\u216?\\par\r\n"
                          "\\pard\\sa60 Autor: Ana \\'8aimi\\'e6\\par\r\n"
                          "\\pard\\sa120 Datum izrade: 1.1.2027.\\par\r\n"));

    // Here the letter sits in A's class list and in D's diameter, cells the calculation reads; C
    // has a trailing empty cell.
    const auto classes = Write("r.csv",
                               "oznaka;razredi;promjer\r\nA;XC4Ø;16\r\nB;XC1;16\r\n"
                               "C;XC1;16;\r\nD;XC1;1Ø\r\n");
    const auto told = RunProgram(kCli, {"--table", classes.string()});
    EXPECT_EQ(told.status, 1);
    // Header 1, A 2, B 3, C 4, D 5: the rows where the calculation read the letter are listed
    // together on one final line.
    EXPECT_EQ(Lines(told.err).back(),
              "Retci 2, 5: proračun čita slova kojih nema u kodnoj stranici Windows-1250 kao „?“ "
              "(tablica ih zadržava).");
    // A also fails, because its class is unknown once the letter is read.
    EXPECT_THAT(told.err, HasSubstr("Redak 2 (A), stupac razredi: "));
}

TEST_F(TableRunTest, DuplicateNamesGetNumberedReports) {
    // Comma-separated, with a quoted cell holding a comma. Two rows share the name Zid, and one
    // name contains a slash.
    const auto table = Write("t.csv",
                             "oznaka,razredi,promjer\n"
                             "Zid,XC2,16\n"
                             "Zid,\"XC4, XF1\",12\n"
                             "Stup/S1,XC1,20\n");
    const auto run = RunProgram(kCli, {"--table", table.string(), "--reports",
                                       (dir_ / "izv").string(), "--date", "1.1.2027."});
    ASSERT_EQ(run.status, 0) << run.err;
    // The second Zid takes the suffix " (2)", and the slash becomes an underscore in the file
    // name.
    EXPECT_THAT(Files(dir_ / "izv"), ElementsAre("Stup_S1.rtf", "Zid (2).rtf", "Zid.rtf"));
    // The second "Zid" is the one with the class list.
    EXPECT_THAT(Bytes(dir_ / "izv" / "Zid (2).rtf"), HasSubstr("XC4, XF1\\cell\\row"));
}

// A report already in the folder is never replaced without --overwrite: the member's report
// takes the next free name of its series; with --overwrite it takes the plain name.
TEST_F(TableRunTest, ExistingReportsAreNumberedPastUnlessOverwrite) {
    // Stup.rtf already exists with the content staro before the run.
    const auto table = Write("t.csv", "oznaka;razredi;promjer\r\nZid;XC2;16\r\nStup;XC1;20\r\n");
    fs::create_directories(dir_ / "izv");
    Write("izv/Stup.rtf", "staro");
    const std::vector<std::string> args = {"--table",   table.string(),
                                           "--summary", (dir_ / "zbirni.rtf").string(),
                                           "--reports", (dir_ / "izv").string()};
    auto run = RunProgram(kCli, args);
    ASSERT_EQ(run.status, 0) << run.err;
    // Without --overwrite, Stup's report takes Stup (2).rtf and the path printed says so.
    EXPECT_THAT(run.out, HasSubstr((dir_ / "izv/Stup (2).rtf").string() + "\n"));
    EXPECT_THAT(Files(dir_ / "izv"), ElementsAre("Stup (2).rtf", "Stup.rtf", "Zid.rtf"));
    // The old file keeps its bytes.
    EXPECT_EQ(Bytes(dir_ / "izv/Stup.rtf"), "staro");
    // The numbered file is a real RTF report.
    EXPECT_EQ(Bytes(dir_ / "izv/Stup (2).rtf").substr(0, 6), "{\\rtf1");

    // The same run again with --overwrite: Stup.rtf is replaced, and Stup (2).rtf from the first
    // run stays.
    auto withOverwrite = args;
    withOverwrite.push_back("--overwrite");
    run = RunProgram(kCli, withOverwrite);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(Bytes(dir_ / "izv/Stup.rtf").substr(0, 6), "{\\rtf1");
    // No Stup (3).rtf appears, because the plain name was taken.
    EXPECT_THAT(Files(dir_ / "izv"), ElementsAre("Stup (2).rtf", "Stup.rtf", "Zid.rtf"));
}

// Each case must stop with status 1 before a summary or reports folder is created.
TEST_F(TableRunTest, UnusableTableStopsBeforeAnythingIsWritten) {
    struct Case {
        std::string bytes;
        std::string err;
    };
    // The cases are an empty file, a missing required column, and a misspelled column with a
    // suggested name.
    const Case cases[] = {
        {"", "Tablica je prazna."},
        {"oznaka;razredi\r\nZid;XC2\r\n", "U tablici nedostaje stupac „promjer“"},
        {"oznaka;razredi;promjr;debljina\r\nZid;XC2;16;20\r\n",
         "Nepoznat stupac „promjr“ u zaglavlju tablice – mislili ste „promjer“?"},
    };
    for (const Case& c : cases) {
        // Write replaces t.csv in each round, so the listing below always expects just that one
        // file.
        const auto table = Write("t.csv", c.bytes);
        const auto run =
            RunProgram(kCli, {"--table", table.string(), "--summary", (dir_ / "z.rtf").string(),
                              "--reports", (dir_ / "izv").string()});
        EXPECT_EQ(run.status, 1);
        EXPECT_THAT(run.err, HasSubstr(c.err));
        EXPECT_EQ(run.out, "");
        // Not even the reports folder izv is created.
        EXPECT_THAT(Files(dir_), ElementsAre("t.csv"));
    }
    // A table that does not exist is an input error naming the file, not a usage error.
    const auto run = RunProgram(kCli, {"--table", (dir_ / "nema.csv").string()});
    EXPECT_EQ(run.status, 1);
    EXPECT_THAT(run.err, HasSubstr("nema.csv"));
}

TEST_F(TableRunTest, JsonArrayOfRecords) {
    // A JSON object with a project and an elementi array; the diameter may be a number or a
    // string.
    const auto table = Write("t.json", R"({"projekt":"P","elementi":[
        {"oznaka":"Balkon","razredi":"XC4+XF1","promjer":12},
        {"oznaka":"Stup","razredi":"XC1","promjer":"x"}]})");
    const auto run = RunProgram(kCli, {"--table", table.string(), "--json"});
    // The second record fails, so the status is 1 while stdout still carries both records.
    EXPECT_EQ(run.status, 1);
    const auto j = nlohmann::json::parse(run.out);
    ASSERT_EQ(j.size(), 2u);
    // For JSON, redak is the record's position counted from 1.
    EXPECT_EQ(j[0]["redak"], 1);
    EXPECT_EQ(j[0]["uspjeh"], true);
    // XC4+XF1 is split on the plus sign.
    EXPECT_EQ(j[0]["Razredi"], (std::vector<std::string>{"XC4", "XF1"}));
    EXPECT_EQ(j[0]["MjerodavniRazred"], "XF1");
    EXPECT_EQ(j[0]["Cnom"], 45);
    EXPECT_EQ(j[1]["uspjeh"], false);
    EXPECT_EQ(j[1]["stupac"], "promjer");
    EXPECT_EQ(j[1]["poruka"], "Promjer armature nije cijeli broj milimetara: „x“.");
}

// A run that keeps its members (for a summary and member reports) keeps no trace of them, yet
// prints and reports each member's whole trace: the same JSON as a run that only prints.
TEST_F(TableRunTest, RunWithReportsGivesEveryTraceAsARunThatOnlyPrints) {
    // The same table is run twice, once only printing and once also writing a summary and reports,
    // and the two stdouts must match.
    const auto printed = RunProgram(kCli, {"--table", kSample.string(), "--json"});
    ASSERT_EQ(printed.status, 0) << printed.err;
    const auto kept = RunProgram(
        kCli, {"--table", kSample.string(), "--json", "--summary", (dir_ / "zbirni.rtf").string(),
               "--reports", (dir_ / "izv").string(), "--date", "1.1.2027."});
    ASSERT_EQ(kept.status, 0) << kept.err;
    EXPECT_EQ(kept.out, printed.out);
    EXPECT_THAT(nlohmann::json::parse(printed.out)[0]["Postupak"].get<std::string>(),
                HasSubstr("c_nom = c_min + Delta c_dev = 75 + 10 = 85 mm\r\n"));
    EXPECT_THAT(Bytes(dir_ / "izv/TP-1 Temeljna ploča.rtf"),
                HasSubstr("c_nom = c_min + \\u916?c_dev = 75 + 10 = 85 mm\\par"));
}

// A run that keeps no member (a summary and a results table only) writes the summary as it
// calculates: the same bytes, lines and status as a run that keeps its members for reports,
// with members enough for several tables, failed rows and the comparison with the model.
TEST_F(TableRunTest, SummaryWrittenMemberByMemberIsTheSummaryOfTheKeptMembers) {
    // 230 rows cycle through four patterns, far more than a hundred members, so the summary spans
    // several tables; modelirani_c brings in the comparison with the model.
    std::string table = "projekt;Zgrada\r\noznaka;razredi;promjer;modelirani_c;beton\r\n";
    const char* rows[] = {"XC1;16;10;C35/45", "XC4, XF1;16;35;C30/37", "XC2;99;;", "XS1;12;;"};
    // Of the 230 rows, i % 4 is 0 or 1 fifty-eight times each and 2 or 3 fifty-seven times each;
    // the expected count of 57 failures rests on that split.
    for (int i = 0; i < 230; ++i) {
        table += "E" + std::to_string(i) + ";" + rows[i % 4] + "\r\n";
    }
    const fs::path csv = Write("t.csv", table);
    // Without --reports no member is kept; with --reports every member is kept.
    const auto streamed = RunProgram(kCli, {"--table", csv.string(), "--summary",
                                            (dir_ / "a.rtf").string(), "--date", "1.1.2027."});
    const auto kept =
        RunProgram(kCli, {"--table", csv.string(), "--summary", (dir_ / "b.rtf").string(), "--date",
                          "1.1.2027.", "--reports", (dir_ / "izv").string()});
    EXPECT_EQ(streamed.status, 1);
    EXPECT_EQ(kept.status, streamed.status);
    EXPECT_THAT(streamed.err, HasSubstr("broj elemenata s greškom: 57)"));
    EXPECT_EQ(kept.err, streamed.err);
    EXPECT_THAT(Bytes(dir_ / "a.rtf"), HasSubstr("Usporedba s modelom zgrade"));
    // The two summaries must be identical byte for byte.
    EXPECT_EQ(Bytes(dir_ / "a.rtf"), Bytes(dir_ / "b.rtf"));
}

// Single-member mode: the class list is given on the command line instead of a table.
TEST(ClassListOption, ListsAndBadItems) {
    auto run = RunProgram(kCli, {"--class", "XC4, XF1", "--json"});
    ASSERT_EQ(run.status, 0) << run.err;
    // ordered_json keeps the key order as printed.
    const auto j = nlohmann::ordered_json::parse(run.out);
    EXPECT_EQ(j["Razred"], "XF1");
    EXPECT_EQ(j["Razredi"], (std::vector<std::string>{"XC4", "XF1"}));
    EXPECT_EQ(j["MjerodavniRazred"], "XF1");
    EXPECT_EQ(j["Cnom"], 45);

    // A space also separates classes, and the governing class is named in the text output.
    run = RunProgram(kCli, {"--class", "XD3 XS1"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_THAT(run.out, HasSubstr("Razredi izloženosti: XD3, XS1; mjerodavan XD3\n"));

    // An unknown class gives status 1 with nothing on stdout.
    run = RunProgram(kCli, {"--class", "XC4+XG1"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err,
              "Nepoznat razred izloženosti „XG1“. Dopušteni su X0, XC1 do XC4, XD1 do XD3, XS1 "
              "do XS3 i XF1 do XF4.\n");
    EXPECT_EQ(run.out, "");
}

// Each case must give status 2 with stderr starting with the message.
TEST(TableOptions, UsageErrorsNameTheOption) {
    struct Case {
        std::vector<std::string> args;
        std::string err;
    };
    const Case cases[] = {
        {{"--summary", "z.rtf"}, "Opcija --summary ide samo uz --table."},
        {{"--table", "t.csv", "--class", "XC1"}, "Opcija --class ne ide uz --table"},
        {{"--table", "t.csv", "--reports", "d", "--format", "odt"},
         "Opcija --format prima rtf, docx, doc ili pdf, a ne „odt“."},
        {{"--table", "t.csv", "--overwrite"},
         "Opcija --overwrite ide uz --summary, --reports ili --results."},
        {{"--overwrite"}, "Opcija --overwrite ide uz --report ili --out."},
    };
    for (const Case& c : cases) {
        const auto run = RunProgram(kCli, c.args);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err.rfind(c.err, 0), 0u) << run.err;
    }
}

// Each single-member option is refused beside --table with status 2 and nothing on stdout.
TEST(TableOptions, EverySingleMemberOptionIsRefusedBesideTable) {
    struct Case {
        std::vector<std::string> args;
        std::string err;
    };
    const Case cases[] = {
        {{"--class", "XC1"}, "Opcija --class ne ide uz --table"},
        {{"--diameter", "16"}, "Opcija --diameter ne ide uz --table"},
        {{"--dcdev", "5"}, "Opcija --dcdev ne ide uz --table"},
        {{"--life100"}, "Opcija --life100 ne ide uz --table"},
        {{"--reduction"}, "Opcija --reduction ne ide uz --table"},
        {{"--prestressed"}, "Opcija --prestressed ne ide uz --table"},
        {{"--blinding"}, "Opcija --blinding ne ide uz --table"},
        {{"--soil"}, "Opcija --soil ne ide uz --table"},
        {{"--report", "r.rtf"}, "Opcija --report ne ide uz --table"},
        {{"--template", "t1.rtf", "--out", "o.rtf"}, "Opcija --template ne ide uz --table"},
        {{"--out", "o.rtf"}, "Opcije --template i --out zadaju se zajedno."},
    };
    const fs::path table = fs::path(VS_SOURCE_DIR) / "resources/primjer-zgrada.csv";
    for (const Case& c : cases) {
        // Both argument orders are tried, so the refusal does not depend on which option comes
        // first.
        for (const bool tableFirst : {true, false}) {
            std::vector<std::string> args = c.args;
            args.insert(tableFirst ? args.begin() : args.end(), {"--table", table.string()});
            const auto run = RunProgram(kCli, args);
            EXPECT_EQ(run.status, 2) << c.args[0];
            EXPECT_EQ(run.err.rfind(c.err, 0), 0u) << run.err;
            EXPECT_EQ(run.out, "") << c.args[0];
        }
    }
}

// Since every member fails, no report is written and no office program is started; the test only
// checks that each spelling of the format is accepted.
TEST_F(TableRunTest, FormatIsAcceptedInAnyLetters) {
    // Every member fails: no report is written, so no office is started.
    const auto failing = Write("f.csv", "oznaka;razredi;promjer\r\nZid;XC2;16,5\r\n");
    for (const char* format : {"docx", "DOCX", "Doc", "dOC", "pdf", "PDF", "Rtf"}) {
        const auto run = RunProgram(kCli, {"--table", failing.string(), "--reports",
                                           (dir_ / "izv").string(), "--format", format});
        EXPECT_EQ(run.status, 1) << format << ": " << run.err;
        // stderr begins with the row error rather than a usage error about --format.
        EXPECT_EQ(run.err.rfind("Redak 2 (Zid), stupac promjer", 0), 0u) << format << run.err;
    }
    const auto table = Write("t.csv", "oznaka;razredi;promjer\r\nZid;XC2;16\r\n");
    const auto run = RunProgram(
        kCli, {"--table", table.string(), "--reports", (dir_ / "rtf").string(), "--format", "RTF"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_THAT(Files(dir_ / "rtf"), ElementsAre("Zid.rtf"));
}

TEST(TableOptions, FormatWithSummaryButNoReportsIsRefused) {
    // t.csv does not exist, yet the status is 2: the usage check comes before the table is read.
    const auto run =
        RunProgram(kCli, {"--table", "t.csv", "--summary", "z.pdf", "--format", "docx"});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err.rfind("Opcija --format ide uz --reports.", 0), 0u) << run.err;
    EXPECT_EQ(run.out, "");
}

// A dangling link where a report would go is passed over as any name on disk: nothing is
// written through it.
TEST_F(TableRunTest, BrokenLinkNamedLikeAReportIsPassedOver) {
    // Stup.rtf in izv is a link to a file that does not exist.
    const auto table = Write("t.csv", "oznaka;razredi;promjer\r\nZid;XC2;16\r\nStup;XC1;20\r\n");
    fs::create_directories(dir_ / "izv");
    fs::create_symlink(dir_ / "drugdje.rtf", dir_ / "izv" / "Stup.rtf");
    const auto run =
        RunProgram(kCli, {"--table", table.string(), "--summary", (dir_ / "zbirni.rtf").string(),
                          "--reports", (dir_ / "izv").string()});
    ASSERT_EQ(run.status, 0) << run.err;
    // drugdje.rtf was never created, so nothing was written through the link.
    EXPECT_THAT(Files(dir_), ElementsAre("izv", "t.csv", "zbirni.rtf"));
    // The link counts as a taken name, so Stup's report goes to Stup (2).rtf.
    EXPECT_THAT(Files(dir_ / "izv"), ElementsAre("Stup (2).rtf", "Stup.rtf", "Zid.rtf"));
    EXPECT_TRUE(fs::is_symlink(dir_ / "izv" / "Stup.rtf"));
}

TEST_F(TableRunTest, JsonRowsAreTheSpreadsheetsRows) {
    // Blank rows of empty cells are skipped but still counted, so row numbers match the
    // spreadsheet's.
    const auto table = Write("t.csv",
                             "projekt;Garaža\r\n"  // row 1
                             ";;\r\n"              // row 2
                             "oznaka;razredi;promjer\r\n"
                             "Zid;XC2;16\r\n"  // row 4
                             ";;\r\n"
                             "Stup;XC1;x\r\n");  // row 6
    const auto run = RunProgram(kCli, {"--table", table.string(), "--json"});
    EXPECT_EQ(run.status, 1);
    const auto j = nlohmann::json::parse(run.out);
    ASSERT_EQ(j.size(), 2u);
    EXPECT_EQ(j[0]["redak"], 4);
    EXPECT_EQ(j[0]["oznaka"], "Zid");
    EXPECT_EQ(j[1]["redak"], 6);
    EXPECT_EQ(j[1]["oznaka"], "Stup");
    // The stderr message uses the same row number as the JSON record.
    EXPECT_EQ(run.err.rfind("Redak 6 (Stup), stupac promjer", 0), 0u) << run.err;
}

// The cases are an existing folder, the same folder with a trailing slash, and a new path ending
// in a slash.
TEST_F(TableRunTest, SummaryNamingAFolderIsAUsageErrorAndPrintsNothing) {
    const auto table = Write("t.csv", "oznaka;razredi;promjer\r\nZid;XC2;16\r\n");
    fs::create_directories(dir_ / "mapa");
    for (const std::string& summary : {(dir_ / "mapa").string(), (dir_ / "mapa").string() + "/",
                                       (dir_ / "nova").string() + "/"}) {
        // Each case is refused with status 2 and nothing printed.
        const auto run = RunProgram(kCli, {"--table", table.string(), "--summary", summary});
        EXPECT_EQ(run.status, 2) << summary;
        EXPECT_EQ(run.out, "") << summary;
        EXPECT_THAT(run.err, HasSubstr("Opcija --summary traži naziv datoteke")) << summary;
    }
    // The new path was not created as a folder.
    EXPECT_THAT(Files(dir_), ElementsAre("mapa", "t.csv"));
    // Nothing was written into the existing folder.
    EXPECT_TRUE(fs::is_empty(dir_ / "mapa"));
}

// A JSON cell of the wrong type is quoted as the table wrote it; the other members calculate.
TEST_F(TableRunTest, JsonValueOfTheWrongTypeIsQuotedAsWritten) {
    // A boolean diameter is reported as true, exactly as the table wrote it.
    const auto table = Write("t.json", R"([{"oznaka":"Stup","razredi":"XC1","promjer":true},
                                            {"oznaka":"Zid","razredi":"XC2","promjer":16}])");
    const auto run = RunProgram(kCli, {"--table", table.string()});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err,
              "Redak 1 (Stup), stupac promjer: Promjer armature nije cijeli broj milimetara: "
              "„true“.\n");
    EXPECT_THAT(Lines(run.out),
                ElementsAre("Stup: GREŠKA (stupac promjer)", HasSubstr("Zid: c_nom = ")));
}

// A table run naming the set --print-parameters prints, equal to the built-in one, writes the
// summary it writes without a set, byte for byte.
TEST_F(TableRunTest, SummaryWithASetEqualToTheBuiltInOneIsTheSummaryWithout) {
    // The built-in parameter set is printed to stdout and saved as a file that can be passed back
    // with --parameters.
    const auto printed = RunProgram(kCli, {"--print-parameters"});
    ASSERT_EQ(printed.status, 0) << printed.err;
    const auto set = Write("ugradjeni.json", printed.out);
    const auto table = Write("t.csv", "oznaka;razredi;promjer;temelj\r\nZid;XC2;16;tlo\r\n");
    const std::vector<std::string> run0 = {
        "--table", table.string(), "--summary", (dir_ / "p0.rtf").string(), "--date", "1.1.2027."};
    std::vector<std::string> run1 = run0;
    // Index 3 is the value after --summary, so the second run writes p1.rtf.
    run1[3] = (dir_ / "p1.rtf").string();
    run1.insert(run1.end(), {"--parameters", set.string()});
    ASSERT_EQ(RunProgram(kCli, run0).status, 0);
    ASSERT_EQ(RunProgram(kCli, run1).status, 0);
    // The summary written with an explicit set equal to the built-in one matches the summary
    // written without a set, byte for byte.
    EXPECT_EQ(Bytes(dir_ / "p1.rtf"), Bytes(dir_ / "p0.rtf"));
}

}  // namespace
