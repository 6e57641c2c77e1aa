// The options of EN 1992-1-1:2023 on the command line: the edition, the ERC, the service life,
// the Delta c flags, the comparison of both editions, and their refusals.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "run_program.h"

namespace {

using testing_support::RunProgram;

// The path is joined from the VS_BINARY_DIR macro by string-literal concatenation, so every test
// here starts the built program as a separate process.
const std::string kCli = VS_BINARY_DIR "/bin/valdorin-sloj-cli";

// Each case runs the program with only its own arguments. A value error or refused calculation
// must exit with 1, and a contradiction between options with 2. Stderr must begin with the case's
// message, and nothing may reach stdout.
TEST(EditionOptions, ValueErrorsAndContradictionsNameTheOption) {
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string err;
    };
    // Messages that end without "\n" are only prefixes: the program may add more after them, such
    // as the list of valid classes.
    const Case cases[] = {
        {{"--edition", "2010"}, 1, "Opcija --edition prima 2004 ili 2023, a ne „2010“.\n"},
        {{"--edition", ""}, 1, "Opcija --edition ne smije biti prazna.\n"},
        {{"--edition", "2023", "--service-life", "75", "--erc", "XRC 3"},
         1,
         "Opcija --service-life: Uporabni vijek mora biti 30, 50 ili 100 godina.\n"},
        {{"--service-life", "pedeset"},
         1,
         "Opcija --service-life traži cijeli broj, a ne „pedeset“.\n"},
        {{"--edition", "2023", "--erc", "XRC 9"},
         1,
         "Opcija --erc: Razred otpornosti na izloženost „XRC 9“ nije ispravan"},
        {{"--edition", "2023", "--class", "XD1", "--erc", "XRC 3"},
         1,
         "Opcija --erc: Za razred XD1 po EN 1992-1-1:2023 nedostaje razred otpornosti na "
         "izloženost XRDS"},
        {{"--edition", "2023", "--class", "XD3", "--erc", "XRDS 6"},
         1,
         "Opcija --erc: Razred otpornosti XRDS 6 ne smije se primijeniti za XD3 (tablica 6.4, "
         "stupac 50 godina: „–“); najslabiji dopušteni razred je XRDS 5.\n"},
        // A rule the set leaves open and a class of no cover of its own name no option.
        {{"--edition", "2023", "--class", "XC1", "--erc", "XRC 1", "--duct", "60"},
         1,
         "Skup parametara „EN 1992-1-1:2023 preporučene vrijednosti“ ne daje c_min,b za zaštitnu "
         "cijev natege (čl. 6.5.2.3): zadajte vrijednost ključa „kabel_granica“ u datoteci skupa "
         "parametara.\n"},
        {{"--edition", "2023", "--class", "XF2"},
         1,
         "U izdanju EN 1992-1-1:2023 razred XF2 nema vlastiti c_min,dur (djeluje na sastav "
         "betona): zadajte ga uz pripadni XC, XD ili XS razred.\n"},
        {{"--edition", "2023", "--parameters", "x.json"},
         2,
         "Opcije --edition i --parameters ne zadaju se zajedno.\n"},
        {{"--service-life", "100", "--life100"},
         2,
         "Opcije --service-life i --life100 ne zadaju se zajedno.\n"},
        {{"--compare", "--report", "x.rtf"},
         2,
         "Opcije --compare i --report ne zadaju se zajedno.\n"},
    };
    // This is the line naming the built-in 2023 set. A run that got as far as choosing that set
    // prints it on stderr before its error.
    const std::string setLine =
        "Parametri: EN 1992-1-1:2023 preporučene vrijednosti (opcija --edition)\n";
    for (const Case& c : cases) {
        const auto run = RunProgram(kCli, c.args);
        EXPECT_EQ(run.status, c.status) << c.args.front() << " " << run.err;
        // A calculation under the 2023 set names the set first, as --parameters does.
        const bool calculated = c.status == 1 && c.args[0] == "--edition" && c.args[1] == "2023";
        // rfind from position 0 can only match at position 0, so this is a starts-with test. Text
        // after the expected message is allowed.
        EXPECT_EQ(run.err.rfind((calculated ? setLine : "") + c.err, 0), 0u) << run.err;
        EXPECT_EQ(run.out, "");
    }
}

// The 2023-only inputs, given without "--edition 2023", must leave the 2004 result byte for byte
// as it is, with no warning on stderr.
TEST(EditionOptions, InputsOf2023LeaveA2004RunAsItIs) {
    const auto plain = RunProgram(kCli, {"--class", "XC4", "--json"});
    const auto with = RunProgram(kCli, {"--class", "XC4", "--json", "--erc", "XRC 4",
                                        "--improved-execution", "--dcdur-red1"});
    ASSERT_EQ(plain.status, 0);
    EXPECT_EQ(with.status, 0);
    EXPECT_EQ(with.out, plain.out);
    EXPECT_EQ(with.err, "");
    // The text is searched as a whole, so no key or value of the 2004 output may contain
    // "Izdanje".
    EXPECT_EQ(plain.out.find("Izdanje"), std::string::npos);
}

TEST(EditionOptions, JsonOf2023CarriesTheEditionTheErcAndTheTermsByName) {
    const auto run =
        RunProgram(kCli, {"--edition", "2023", "--class", "XC4, XM1", "--erc", "XRC 5",
                          "--service-life", "100", "--prestressed", "--dcdur-red1", "--json"});
    ASSERT_EQ(run.status, 0) << run.err;
    // The set line is the whole of stderr; a successful 2023 run prints no other notice.
    EXPECT_EQ(run.err, "Parametri: EN 1992-1-1:2023 preporučene vrijednosti (opcija --edition)\n");
    const auto j = nlohmann::json::parse(run.out);
    EXPECT_EQ(j["Izdanje"], 2023);
    EXPECT_EQ(j["Erc"], "XRC 5");
    EXPECT_EQ(j["VijekGodina"], 100);
    EXPECT_EQ(j["CminDur"], 45);  // Table 6.3, XC4, XRC 5, 100 years
    EXPECT_EQ(j["DcMinP"], 10);
    EXPECT_EQ(j["DcDurRed1"], -10);
    EXPECT_EQ(j["DcDurAbr"], 5);
    EXPECT_EQ(j["DcMin30"], 0);
    EXPECT_EQ(j["DcMinExc"], 0);
    // The addends add up to the sum: -10 + 5 + 0 + 0 + 10 = 5, and Cmin is then CminDur 45 + 5 =
    // 50.
    EXPECT_EQ(j["SumaDc"], 5);
    EXPECT_EQ(j["Cmin"], 50);
    EXPECT_EQ(j["CminB"], 16);
    // Cnom is 10 mm above Cmin: 50 + 10 = 60.
    EXPECT_EQ(j["Cnom"], 60);
    EXPECT_EQ(j["Razredi"], nlohmann::json::array({"XC4", "XM1"}));
}

// In text form the 2004 record comes first, then the 2023 record, then one comparison line. The
// difference in that line is 2023 minus 2004: 30 - 35 = -5.
TEST(EditionOptions, CompareGivesBothRecordsAndTheDifference) {
    const auto plain = RunProgram(kCli, {"--class", "XC3", "--erc", "XRC 3", "--compare"});
    ASSERT_EQ(plain.status, 0) << plain.err;
    EXPECT_EQ(plain.out.rfind("== EN 1992-1-1:2004 ==\nZaštitni sloj betona: c_nom = 35 mm\n", 0),
              0u)
        << plain.out;
    EXPECT_NE(plain.out.find("\n== EN 1992-1-1:2023 ==\nZaštitni sloj betona: c_nom = 30 mm\n"),
              std::string::npos);
    EXPECT_TRUE(plain.out.ends_with(
        "\nUsporedba c_nom: EN 1992-1-1:2004: 35 mm, EN 1992-1-1:2023: 30 mm (-5 mm)\n"))
        << plain.out;

    // With --json the records sit under the edition names, and Razlika is again 2023 minus 2004:
    // 65 - 50 = 15.
    const auto json =
        RunProgram(kCli, {"--class", "XC4", "--erc", "XRC 6", "--life100", "--compare", "--json"});
    ASSERT_EQ(json.status, 0) << json.err;
    const auto j = nlohmann::json::parse(json.out);
    EXPECT_EQ(j["EN 1992-1-1:2004"]["Cnom"], 50);  // S6, Table 4.4N: 40 mm
    // Inside the comparison the 2004 record has no Izdanje key, just like a plain 2004 run.
    EXPECT_EQ(j["EN 1992-1-1:2004"].count("Izdanje"), 0u);
    EXPECT_EQ(j["EN 1992-1-1:2023"]["Cnom"], 65);  // Table 6.3, XC4, XRC 6, 100 years: 55 mm
    EXPECT_EQ(j["EN 1992-1-1:2023"]["Izdanje"], 2023);
    EXPECT_EQ(j["Razlika"], 15);
}

// XRDS 6 is refused for XS3 under 2023, but the 2004 record is still calculated. The run therefore
// exits with 1 and still prints JSON.
TEST(EditionOptions, CompareWithARefusedEditionShowsTheOtherAndFails) {
    const auto run = RunProgram(kCli, {"--class", "XS3", "--erc", "XRDS 6", "--compare", "--json"});
    EXPECT_EQ(run.status, 1);
    const auto j = nlohmann::json::parse(run.out);
    EXPECT_EQ(j["EN 1992-1-1:2004"]["Cnom"], 55);
    // Inside the record the message carries neither the "Opcija --erc:" prefix nor the final
    // newline.
    EXPECT_EQ(j["EN 1992-1-1:2023"]["poruka"],
              "Razred otpornosti XRDS 6 ne smije se primijeniti za XS3 (tablica 6.4, stupac 50 "
              "godina: „–“); najslabiji dopušteni razred je XRDS 5.");
    // Without a 2023 c_nom there is nothing to subtract, so Razlika is left out rather than set to
    // null.
    EXPECT_EQ(j.count("Razlika"), 0u);
    // On stderr the same refusal is prefixed with the edition's name.
    EXPECT_EQ(run.err.rfind("EN 1992-1-1:2023: Razred otpornosti XRDS 6", 0), 0u) << run.err;
}

// The printed 2023 set marks itself with "izdanje". Cells of Table 6.4 shown as "–" are printed as
// null. The set carries no 2004 Table 4.4N.
TEST(EditionOptions, PrintParametersOfTheEditionReadsBackAsIs) {
    const auto run = RunProgram(kCli, {"--edition", "2023", "--print-parameters"});
    ASSERT_EQ(run.status, 0) << run.err;
    const auto j = nlohmann::json::parse(run.out);
    EXPECT_EQ(j["izdanje"], 2023);
    EXPECT_EQ(j["tablica_6_4_100"]["XD3"],
              nlohmann::json::parse("[40, 45, 50, 55, 65, 80, null, null, null, null]"));
    // kabel_granica is null in the built-in 2023 set. That is why the --duct case in the first
    // test is refused and asks for this key.
    EXPECT_TRUE(j["kabel_granica"].is_null());
    EXPECT_EQ(j.count("tablica_4_4N"), 0u);
}

}  // namespace

namespace {

TEST(EditionOptions, HelpNamesEveryEditionOption) {
    const auto run = testing_support::RunProgram(kCli, {"--help"});
    ASSERT_EQ(run.status, 0);
    for (const char* option : {"--edition", "--erc", "--service-life", "--improved-execution",
                               "--dcdur-red1", "--compare"}) {
        // Each option is looked for after two blanks, the indentation the test expects of an
        // option's own line in the help.
        EXPECT_NE(run.out.find(std::string("  ") + option), std::string::npos) << option;
    }
}

}  // namespace

namespace {

namespace fs = std::filesystem;

std::string ReadBytes(const fs::path& file) {
    // The file is read in binary so CRLF and every other byte is compared as stored. If the file
    // cannot be opened, the result is empty and the comparison fails.
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The sample building's JSON as the program wrote it before the 2023 edition came in.
TEST(EditionTableRun, SampleBuildingUnder2004IsAsBefore) {
    const auto run = testing_support::RunProgram(
        kCli, {"--table", VS_SOURCE_DIR "/resources/primjer-zgrada.csv", "--json"});
    EXPECT_EQ(run.status, 0) << run.err;
    // The whole stdout must equal the stored JSON exactly, including key order and line endings.
    EXPECT_EQ(run.out, ReadBytes(VS_SOURCE_DIR "/tests/cli/data/primjer-zgrada-2004.json"));
}

TEST(EditionTableRun, CompareGivesEveryMemberUnderBothEditions) {
    // The process id in the folder name keeps test processes running at the same time apart.
    const fs::path dir =
        fs::temp_directory_path() / ("vs-edition-table-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path table = dir / "zgrada.csv";
    // The "izdanje;2023" row before the header picks the edition for the whole table, and the
    // vijek cells are left empty. Garaza pairs XD3 with XRDS 6, which is refused, as in the case
    // above.
    std::ofstream(table, std::ios::binary) << "izdanje;2023\r\noznaka;razredi;promjer;erc;vijek\r\n"
                                              "Zid;XC3;16;XRC 7;\r\nGaraza;XD3;20;XRDS 6;\r\n";
    const auto run =
        testing_support::RunProgram(kCli, {"--table", table.string(), "--compare", "--json"});
    // The folder is removed right after the run, before any assertion can end the test early.
    fs::remove_all(dir);
    // One failed row is enough for status 1, yet every row still appears in the JSON.
    EXPECT_EQ(run.status, 1);
    // The set line names the table's izdanje row as the source instead of an option.
    EXPECT_EQ(run.err.rfind("Parametri: EN 1992-1-1:2023 preporučene vrijednosti (redak izdanje "
                            "tablice)\n",
                            0),
              0u)
        << run.err;
    const auto j = nlohmann::json::parse(run.out);
    ASSERT_EQ(j.size(), 2u);
    EXPECT_EQ(j[0]["Cnom"], 50);  // Table 6.3, XC3, XRC 7, 50 years: 40 mm
    // The row's comparison gives 50 - 35 = 15.
    EXPECT_EQ(j[0]["Usporedba"], nlohmann::json::parse(
                                     R"({"EN 1992-1-1:2004": 35, "EN 1992-1-1:2023": 50,
                                         "Razlika": 15})"));
    EXPECT_EQ(j[1]["uspjeh"], false);
    // A failed row names the column that caused the refusal and still carries the 2004 value.
    EXPECT_EQ(j[1]["stupac"], "erc");
    EXPECT_EQ(j[1]["Usporedba"]["EN 1992-1-1:2004"], 55);
    EXPECT_EQ(j[1]["Usporedba"].count("Razlika"), 0u);
}

}  // namespace
