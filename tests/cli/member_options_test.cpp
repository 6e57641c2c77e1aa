// The options of the rest of clause 4.4.1 and of the design parameter sets, single members and
// tables.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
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

const std::string kCli = VS_BINARY_DIR "/bin/valdorin-sloj-cli";

// Each test using this fixture works in its own temporary folder. Write stores bytes in binary, so
// CRLF stays as written, and returns the path as a string for the arguments.
class MemberOptionsTest : public testing::Test {
protected:
    std::string Write(const std::string& name, const std::string& bytes) {
        std::ofstream(dir_ / name, std::ios::binary) << bytes;
        return (dir_ / name).string();
    }

    // folder_ is declared before dir_, so it is built first and dir_ can take its path.
    const test_support::TempFolder folder_{"vs-cli-member"};
    const fs::path dir_ = folder_.Path();
};

// Status 1 means a value was read and refused. Status 2 means a usage error: two options that
// exclude each other, a missing or unwanted value, or a single-member option given with --table.
TEST(MemberOptions, ValueErrorsAndContradictionsNameTheOption) {
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string err;
    };
    // Expected texts without "\n" are prefixes: the program goes on with the valid range or
    // choices.
    const Case cases[] = {
        {{"--bundle", "dva"}, 1, "Opcija --bundle traži cijeli broj, a ne „dva“.\n"},
        {{"--bundle", "5"}, 1, "Opcija --bundle: Broj šipki u snopu mora biti 2, 3 ili 4.\n"},
        {{"--bundle", "4", "--diameter", "28"},
         1,
         "Opcija --bundle: Ekvivalentni promjer snopa veći je od 55 mm (EN 1992-1-1, 8.9.1).\n"},
        {{"--aggregate", "200"},
         1,
         "Opcija --aggregate: Najveće zrno agregata mora biti između 4 i 125 mm.\n"},
        {{"--duct", "6ox4"}, 1, "Opcija --duct: Zaštitna cijev natege zadaje se promjerom"},
        {{"--tendon", "rope"}, 1, "Opcija --tendon prima strand (uže), wire (žica) ili indented"},
        {{"--tendon", "strand", "--diameter", "15,75"},
         1,
         "Opcija --diameter: Promjer natege mora biti između 3 i 50 mm"},
        {{"--dcdur-gamma", "5", "--dcdur-st", "60"}, 1, "Opcija --dcdur-st: Dodaci Delta c_dur"},
        {{"--dcdur-gamma", "51"}, 1, "Opcija --dcdur-gamma: Dodaci Delta c_dur"},
        {{"--dcdur-add", "-1", "--dcdur-st", "51"}, 1, "Opcija --dcdur-st: Dodaci Delta c_dur"},
        {{"--dcdur-add", "1,5"}, 1, "Opcija --dcdur-add traži cijeli broj, a ne „1,5“.\n"},
        {{"--link", "30"}, 1, "Opcija --link: Promjer spona mora biti između 6 i 20 mm.\n"},
        {{"--class", "XA1 XM2"}, 1, "Popis razreda mora sadržavati barem jedan razred"},
        {{"--duct", "60", "--tendon", "strand"},
         2,
         "Opcije --duct i --tendon ne zadaju se zajedno.\n"},
        {{"--bundle", "2", "--duct", "60x40"},
         2,
         "Opcije --duct i --bundle ne zadaju se zajedno.\n"},
        {{"--tendon", "wire", "--bundle", "2"},
         2,
         "Opcije --tendon i --bundle ne zadaju se zajedno.\n"},
        {{"--slab=da"}, 2, "Opcija --slab ne prima vrijednost.\n"},
        {{"--parameters", ""}, 2, "Opcija --parameters traži naziv datoteke skupa parametara.\n"},
        {{"--link"}, 2, "Opcija --link traži vrijednost.\n"},
        {{"--table", "t.csv", "--link", "8"}, 2, "Opcija --link ne ide uz --table"},
        {{"--table", "t.csv", "--quality-control"},
         2,
         "Opcija --quality-control ne ide uz --table"},
    };
    for (const Case& c : cases) {
        const auto run = RunProgram(kCli, c.args);
        EXPECT_EQ(run.status, c.status) << c.args.front() << " " << run.err;
        EXPECT_EQ(run.err.rfind(c.err, 0), 0u) << run.err;
        EXPECT_EQ(run.out, "");
    }
    // A set file that does not exist is an error with 1, and the message names the path as given.
    const auto run = RunProgram(kCli, {"--parameters", "/nema/skupa.json"});
    EXPECT_EQ(run.status, 1);
    EXPECT_THAT(run.err, HasSubstr("/nema/skupa.json"));
    EXPECT_EQ(run.out, "");
}

// An empty value of a given option is a value error naming the option, never "not given";
// nothing is calculated or written.
TEST_F(MemberOptionsTest, EmptyValueOfAnOptionIsAValueError) {
    // A value of blanks only, such as "  " for --duct, counts as empty.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"--bundle", ""},   {"--aggregate", ""}, {"--duct", ""},
        {"--duct", "  "},   {"--tendon", ""},    {"--dcdur-gamma", ""},
        {"--dcdur-st", ""}, {"--dcdur-add", ""}, {"--link", ""},
    };
    const std::string report = (dir_ / "izvjestaj.rtf").string();
    for (const auto& [option, value] : cases) {
        // --report is given so the test can check that a refused run writes no report.
        const auto run = RunProgram(kCli, {"--class", "XC3", option, value, "--report", report});
        EXPECT_EQ(run.status, 1) << option << " " << run.err;
        EXPECT_EQ(run.err, "Opcija " + option + " ne smije biti prazna.\n") << option;
        EXPECT_EQ(run.out, "") << option;
        EXPECT_FALSE(fs::exists(report)) << option;
    }
}

// A set file that changes values without a name goes by its file's name, in what is printed and
// in the line naming the set; under the built-in set's name it is refused.
TEST_F(MemberOptionsTest, UnnamedChangedSetGoesByItsFileName) {
    // The set changes dc_dev but has no naziv key.
    const std::string unnamed = Write("noname.json", R"({"dc_dev": 5})");
    auto run = RunProgram(kCli, {"--parameters", unnamed, "--print-parameters"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(nlohmann::json::parse(run.out)["naziv"], "datoteka noname.json");
    run = RunProgram(kCli, {"--parameters", unnamed});
    ASSERT_EQ(run.status, 0) << run.err;
    // The line naming the set gives its name, the file's path and the option it came from.
    EXPECT_EQ(run.err, "Parametri: datoteka noname.json (" + unnamed + ", opcija --parameters)\n");
    // This set keeps the built-in set's name but changes k_tlo, so it is refused before any
    // calculation.
    const std::string misnamed =
        Write("krivo.json", R"({"naziv": "EN 1992-1-1 preporučene vrijednosti", "k_tlo": 80})");
    run = RunProgram(kCli, {"--parameters", misnamed});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "Datoteka parametara „" + misnamed +
                           "“: ključ „naziv“: skup s vrijednostima različitim od preporučenih "
                           "treba drugi naziv.\n");
    EXPECT_EQ(run.out, "");
}

TEST(MemberOptions, JsonNamesTheInputsUsedAndTheStructuralClassAlways) {
    auto run = RunProgram(kCli, {"--json"});
    ASSERT_EQ(run.status, 0) << run.err;
    // ordered_json keeps the keys in the order the program printed them, which the key-order check
    // below relies on.
    auto j = nlohmann::ordered_json::parse(run.out);
    EXPECT_EQ(j["RazredKonstrukcije"], "S4");
    EXPECT_EQ(j["PotrebniRazredBetona"], "C30/37");
    // Without --link the output has no cover to the links.
    EXPECT_FALSE(j.contains("CnomSpone"));

    run = RunProgram(kCli, {"--json", "--class", "XC3, XM2", "--slab", "--link", "8"});
    ASSERT_EQ(run.status, 0) << run.err;
    j = nlohmann::ordered_json::parse(run.out);
    std::vector<std::string> keys;
    for (const auto& item : j.items()) {
        keys.push_back(item.key());
    }
    // The keys from the sixteenth on must be exactly these, in this order. The first fifteen are
    // not checked here.
    ASSERT_GE(keys.size(), 16u);
    EXPECT_EQ(std::vector<std::string>(keys.begin() + 15, keys.end()),
              (std::vector<std::string>{"Postupak", "RazredKonstrukcije", "PotrebniRazredBetona",
                                        "Ploca", "Habanje", "DodatakHabanja", "PromjerSpone",
                                        "CnomSpone", "Razredi", "MjerodavniRazred"}));
    EXPECT_EQ(j["RazredKonstrukcije"], "S3");
    EXPECT_EQ(j["Habanje"], "XM2");
    EXPECT_EQ(j["DodatakHabanja"], 10);
    EXPECT_EQ(j["Cmin"], 20 + 10);  // XC3 at S3, then the abrasion addition
    // Cnom is 10 mm above Cmin: 30 + 10 = 40.
    EXPECT_EQ(j["Cnom"], 40);

    // Reduction with XD3 relies on C45/55, although Table E.1N says C35/45.
    run = RunProgram(kCli, {"--json", "--class", "XD3", "--reduction"});
    j = nlohmann::ordered_json::parse(run.out);
    EXPECT_EQ(j["MinRazredBetona"], "C35/45");
    EXPECT_EQ(j["PotrebniRazredBetona"], "C45/55");
}

// Option values are read as a person types them: a tendon's kind in any letters, a number
// with blanks around it.
TEST(MemberOptions, ValuesAreReadInAnyLettersAndWithBlanks) {
    const struct {
        std::vector<std::string> args;
        int cminB;
    } cases[] = {
        {{"--tendon", "STRAND", "--diameter", "10"}, 15},    // 1.5 phi
        {{"--tendon", "Wire", "--diameter", "10"}, 15},      // 1.5 phi
        {{"--tendon", "InDented", "--diameter", "10"}, 25},  // 2.5 phi
        {{"--aggregate", " 40", "--diameter", "16"}, 21},    // 16 + 5 above 32 mm
        {{"--aggregate", "40 ", "--diameter", "16"}, 21},
    };
    // Every case runs with "--json --class XC1", followed by its own options.
    for (const auto& c : cases) {
        std::vector<std::string> args = {"--json", "--class", "XC1"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const auto run = RunProgram(kCli, args);
        // c.args[1] is the typed value, so a failure shows which spelling was not accepted.
        ASSERT_EQ(run.status, 0) << c.args[1] << " " << run.err;
        EXPECT_EQ(nlohmann::ordered_json::parse(run.out)["CminB"], c.cminB) << c.args[1];
    }
}

// An empty --project clears the table's own project name in the summary.
TEST_F(MemberOptionsTest, EmptyProjectOptionClearsTheTablesProject) {
    // The "projekt" row before the header gives the table a project name of its own.
    const std::string table =
        Write("t.csv", "projekt;Garaža\r\noznaka;razredi;promjer\r\nZid;XC2;16\r\n");
    auto run = RunProgram(kCli, {"--table", table, "--summary", (dir_ / "s.rtf").string()});
    ASSERT_EQ(run.status, 0) << run.err;
    // The check stops before the "ž", which the RTF file need not hold as raw UTF-8 bytes.
    EXPECT_THAT(Bytes(dir_ / "s.rtf"), HasSubstr("Projekt: Gara"));
    run = RunProgram(kCli,
                     {"--table", table, "--summary", (dir_ / "b.rtf").string(), "--project", ""});
    ASSERT_EQ(run.status, 0) << run.err;
    // With an empty --project the summary has no project line at all, not an empty one.
    EXPECT_THAT(Bytes(dir_ / "b.rtf"), testing::Not(HasSubstr("Projekt:")));
}

TEST(MemberOptions, PlainOutputGivesTheCoverToTheLinksForTheDrawing) {
    // With a 32 mm bar and 8 mm links, the cover to the links is the cover to the bars less the
    // link: 42 - 8 = 34.
    const auto run = RunProgram(kCli, {"--class", "XC1", "--diameter", "32", "--link", "8"});
    ASSERT_EQ(run.status, 0) << run.err;
    // Only the text before "Minimalni" is compared, so the two cover lines must come first and in
    // this order.
    EXPECT_EQ(run.out.substr(0, run.out.find("Minimalni")),
              "Zaštitni sloj betona: c_nom = 42 mm\n"
              "Zaštitni sloj do spona (za nacrt): c_nom = 34 mm\n");
}

TEST_F(MemberOptionsTest, PlainOutputsGiveTheStrengthClassTheReductionReliesOn) {
    auto run = RunProgram(kCli, {"--class", "XD3", "--reduction"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_THAT(run.out, HasSubstr("\nMinimalni razred betona: C45/55\n"));
    // The smanjenje column set to "da" asks for the reduction for that row, like --reduction for a
    // single member.
    const std::string table = Write("t.csv", "oznaka;razredi;promjer;smanjenje\r\nG;XD3;16;da\r\n");
    run = RunProgram(kCli, {"--table", table});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_THAT(run.out, HasSubstr(", minimalni razred betona C45/55\n"));
}

TEST_F(MemberOptionsTest, PrintedSetReadBackGivesTheSameResults) {
    const auto printed = RunProgram(kCli, {"--print-parameters"});
    ASSERT_EQ(printed.status, 0) << printed.err;
    EXPECT_EQ(nlohmann::json::parse(printed.out)["naziv"], "EN 1992-1-1 preporučene vrijednosti");
    // The printed built-in set is stored unchanged as a set file.
    const std::string set = Write("skup.json", printed.out);
    // The empty run uses the defaults. The others cover options for bundles, tendons, ducts,
    // links, deductions and additions.
    const std::vector<std::vector<std::string>> runs = {
        {},
        {"--class", "XD3, XF2", "--diameter", "20", "--life100", "--soil"},
        {"--class", "XS2", "--reduction", "--prestressed", "--blinding", "--dcdev", "5"},
        {"--class", "XC4, XM3", "--bundle", "3", "--aggregate", "40", "--uneven", "--link", "10"},
        {"--class", "XD1", "--tendon", "indented", "--diameter", "9.3", "--slab",
         "--quality-control", "--dcdur-gamma", "5", "--dcdur-add", "10"},
        {"--class", "XC2", "--duct", "100x50"},
    };
    for (const auto& args : runs) {
        const auto plain = RunProgram(kCli, args);
        auto withSet = args;
        withSet.insert(withSet.end(), {"--parameters", set});
        const auto fromFile = RunProgram(kCli, withSet);
        ASSERT_EQ(plain.status, 0) << plain.err;
        EXPECT_EQ(fromFile.status, 0) << fromFile.err;
        // Loading the printed set from a file must give exactly the stdout of the built-in set.
        EXPECT_EQ(fromFile.out, plain.out);
        // Only stderr differs: a file set is named with its path and the option, which the
        // built-in set does not print.
        EXPECT_EQ(fromFile.err, "Parametri: EN 1992-1-1 preporučene vrijednosti (" + set +
                                    ", opcija --parameters)\n");
    }
    // --print-parameters with a file prints the set in force: the file over the built-in set.
    const std::string changed = Write("izmjena.json", R"({"naziv": "Izmjena", "dc_dev": 5})");
    const auto merged = RunProgram(kCli, {"--print-parameters", "--parameters", changed});
    ASSERT_EQ(merged.status, 0) << merged.err;
    // The expected set is the built-in one with only naziv and dc_dev replaced. The keys a file
    // gives override the built-in set, and all others stay.
    auto expected = nlohmann::json::parse(printed.out);
    expected["naziv"] = "Izmjena";
    expected["dc_dev"] = 5;
    EXPECT_EQ(nlohmann::json::parse(merged.out), expected);
}

TEST_F(MemberOptionsTest, SetsDeviationAppliesUnlessDcdevIsGiven) {
    const std::string set = Write("skup.json", R"({"naziv": "Tvornica", "dc_dev": 5})");
    auto run = RunProgram(kCli, {"--json", "--parameters", set});
    ASSERT_EQ(run.status, 0) << run.err;
    auto j = nlohmann::json::parse(run.out);
    EXPECT_EQ(j["DeltaCdev"], 5);
    // With the set's dc_dev of 5 the cover is 30 mm. Giving --dcdev 10 overrides the set and adds
    // 5 mm more, so it becomes 35.
    EXPECT_EQ(j["Cnom"], 30);
    EXPECT_EQ(j["Parametri"], "Tvornica");
    run = RunProgram(kCli, {"--json", "--parameters", set, "--dcdev", "10"});
    EXPECT_EQ(nlohmann::json::parse(run.out)["Cnom"], 35);
}

TEST_F(MemberOptionsTest, TableRowAndOptionChooseTheSet) {
    Write("pet.json", R"({"naziv": "Pet", "dc_dev": 5})");
    const std::string nula = Write("nula.json", R"({"naziv": "Nula", "dc_dev": 0})");
    fs::create_directories(dir_ / "tablice");
    // The table sits in a subfolder and names its set as "../pet.json", a path relative to the
    // table's own folder.
    const std::string table = Write("tablice/t.csv",
                                    "parametri;../pet.json\r\n"
                                    "oznaka;razredi;promjer;spone\r\n"
                                    "Zid;XC3;16;\r\n"
                                    "Greda;XC1;32;8\r\n");
    auto run = RunProgram(kCli, {"--table", table});
    ASSERT_EQ(run.status, 0) << run.err;
    // The path is shown as joined, with the "../" kept.
    EXPECT_EQ(run.err, "Parametri: Pet (" + (dir_ / "tablice/../pet.json").string() +
                           ", redak parametri tablice)\n");
    EXPECT_THAT(run.out, HasSubstr("Zid: c_nom = 30 mm,"));
    // The beam's cover to the 8 mm links is 37 - 8 = 29.
    EXPECT_THAT(run.out, HasSubstr("Greda: c_nom = 37 mm, do spona 29 mm,"));

    run = RunProgram(kCli, {"--table", table, "--parameters", nula, "--json"});
    ASSERT_EQ(run.status, 0) << run.err;
    // --parameters wins over the table's parameters row, and the run says so on stderr, naming the
    // row's file.
    EXPECT_EQ(run.err, "Parametri: Nula (" + nula +
                           ", opcija --parameters)\nOpcija --parameters ima prednost pred retkom "
                           "parametri tablice (" +
                           (dir_ / "tablice/../pet.json").string() + ").\n");
    const auto j = nlohmann::json::parse(run.out);
    // Under dc_dev 0 each cover is 5 mm below the Pet set's: the wall drops from 30 to 25, and the
    // beam's link cover from 29 to 24.
    EXPECT_EQ(j[0]["Cnom"], 25);
    EXPECT_EQ(j[1]["CnomSpone"], 24);

    run = RunProgram(kCli, {"--table", table, "--parameters", nula, "--print-parameters"});
    ASSERT_EQ(run.status, 0) << run.err;
    // --print-parameters prints the set chosen by the option, not the table's.
    EXPECT_EQ(nlohmann::json::parse(run.out)["naziv"], "Nula");
}

TEST_F(MemberOptionsTest, TableNamingAnUnusableSetWritesNothing) {
    Write("los.json", R"({"dc_dev": "pet"})");
    // The table is rewritten inside the loop so that its parameters row names each set in turn.
    const std::string table = Write("t.csv",
                                    "parametri;los.json\r\n"
                                    "oznaka;razredi;promjer\r\nZid;XC3;16\r\n");
    // los.json exists but its dc_dev is not a number, and nema.json does not exist. Both are
    // refused.
    for (const std::string& set : {std::string("los.json"), std::string("nema.json")}) {
        std::ofstream(dir_ / "t.csv", std::ios::binary)
            << "parametri;" << set << "\r\noznaka;razredi;promjer\r\nZid;XC3;16\r\n";
        const auto run = RunProgram(kCli, {"--table", table, "--summary", (dir_ / "z.rtf").string(),
                                           "--reports", (dir_ / "izv").string()});
        EXPECT_EQ(run.status, 1);
        EXPECT_THAT(run.err, HasSubstr(set));
        EXPECT_EQ(run.out, "");
        // After each refusal the folder holds only the test's own files: no summary and no reports
        // folder.
        EXPECT_THAT(Files(dir_), ElementsAre("los.json", "t.csv"));
    }
}

}  // namespace
