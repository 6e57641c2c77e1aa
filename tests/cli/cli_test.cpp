/*
 * Runs the command-line program as a child process through RunProgram and checks its exit status,
 * stdout and stderr. The cases cover the default text output, the key order and values of the JSON
 * output, the messages and statuses for rejected values and usage mistakes, and the help text.
 * Each test makes its own runs with its own arguments, so no state passes between tests.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "run_program.h"

namespace {

using testing_support::RunProgram;

// VS_BINARY_DIR is joined to the literal at compile time, so the path points at the binary of the
// build under test.
const std::string kCli = VS_BINARY_DIR "/bin/valdorin-sloj-cli";

TEST(Cli, DefaultsPrintTheResultsAndTheTrace) {
    // With no arguments the defaults give XC3 at S4 with 25 mm, a 16 mm bar and Delta c_dev 10:
    // c_min = max(16, 25, 10) = 25 and c_nom = 25 + 10 = 35.
    const auto run = RunProgram(kCli, {});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out,
              "Zaštitni sloj betona: c_nom = 35 mm\n"
              "Minimalni razred betona: C30/37\n"
              "XC3: Korozija izazvana karbonatizacijom - umjerena vlaga (npr. vanjski beton "
              "zaštićen od kiše).\n"
              "\n"
              "Postupak proračuna:\n"
              "  Osnovni c_min,dur za XC3 (razred konstrukcije S4, tablica 4.4N) = 25 mm\n"
              "  c_min,dur = 25 mm\n"
              "  c_min,b (prionjivost, pojedinačna šipka) = promjer = 16 mm\n"
              "  c_min = max(c_min,b; c_min,dur; 10 mm) = 25 mm\n"
              "  c_nom = c_min + Delta c_dev = 25 + 10 = 35 mm\n");
    EXPECT_EQ(run.err, "");
}

TEST(Cli, JsonHoldsAllSixteenFieldsInOrder) {
    // The class is given with spaces and in lower case and still comes back as "XD3"; "+5" is
    // taken as 5.
    const auto run =
        RunProgram(kCli, {"--json", "--class", "  xd3 ", "--diameter", "$14", "--dcdev", "+5",
                          "--life100", "--reduction", "--prestressed", "--blinding"});
    ASSERT_EQ(run.status, 0) << run.err;
    // ordered_json keeps the keys in the order the program wrote them, which the key list below
    // compares; plain json would sort them.
    const auto j = nlohmann::ordered_json::parse(run.out);
    std::vector<std::string> keys;
    for (const auto& item : j.items()) {
        keys.push_back(item.key());
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"Razred", "Opis", "Promjer", "DeltaCdev", "Vijek100",
                                              "SmanjenjeRazreda", "RazredCvrstoce", "JePrednapeti",
                                              "NacinTemelja", "CminDurOsnovni", "CminDur", "CminB",
                                              "Cmin", "Cnom", "MinRazredBetona", "Postupak",
                                              "RazredKonstrukcije", "PotrebniRazredBetona"}));
    EXPECT_EQ(j["Razred"], "XD3");
    EXPECT_EQ(j["Opis"],
              "XD3: Korozija izazvana kloridima (osim morskih) - ciklično mokro i suho (npr. "
              "kolničke ploče, garaže).");
    EXPECT_EQ(j["Promjer"], 20);
    EXPECT_EQ(j["DeltaCdev"], 5);
    EXPECT_EQ(j["Vijek100"], true);
    EXPECT_EQ(j["SmanjenjeRazreda"], true);
    EXPECT_EQ(j["RazredCvrstoce"], "C45/55");
    EXPECT_EQ(j["JePrednapeti"], true);
    EXPECT_EQ(j["NacinTemelja"], 1);
    EXPECT_EQ(j["CminDurOsnovni"], 45);
    // The base 45 mm becomes 60 after the modifications; Cmin = max(20, 60, 10) = 60 and Cnom = 60
    // + 5 = 65.
    EXPECT_EQ(j["CminDur"], 60);
    EXPECT_EQ(j["CminB"], 20);
    EXPECT_EQ(j["Cmin"], 60);
    EXPECT_EQ(j["Cnom"], 65);
    EXPECT_EQ(j["MinRazredBetona"], "C35/45");
    EXPECT_EQ(j["RazredKonstrukcije"], "S5");  // S4 + 2 for 100 years - 1 for the strength
    EXPECT_EQ(j["PotrebniRazredBetona"], "C45/55");
    const std::string trace = j["Postupak"];
    // The trace inside the JSON ends its lines with CR LF, while the plain text output ends them
    // with LF.
    EXPECT_EQ(trace.substr(trace.size() - 2), "\r\n");
    EXPECT_NE(trace.find("Razred čvrstoće >= C45/55: -1 razred konstrukcije = -5 mm\r\n"),
              std::string::npos);
    EXPECT_NE(trace.find("c_min >= 40 mm -> c_min = 60 mm\r\n"), std::string::npos);
}

TEST(Cli, FailuresAndUsageErrors) {
    // errStart is only the start of stderr, so the usage text that follows some messages is not
    // compared in full.
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string errStart;
    };
    // Status 1 marks a value out of range, a value that is no whole number, or a class for which
    // table 4.4N gives no value; status 2 marks an unknown option, a missing value, a repeated
    // option, a value on a flag, or both foundation options.
    const Case cases[] = {
        {{"--diameter", "5"}, 1, "Opcija --diameter: Promjer šipke mora biti između 6 i 50 mm.\n"},
        {{"--diameter", "16Δ"},
         1,
         "Opcija --diameter traži cijeli broj, a ne „16Δ“. Promjer šipke mora biti između 6 i "
         "50 mm.\n"},
        {{"--dcdev", "-1"},
         1,
         "Opcija --dcdev: Odstupanje Delta c,dev mora biti između 0 i 20 mm (preporuka 10 mm).\n"},
        // A value that is no whole number is echoed as typed, with the range the option takes.
        {{"--dcdev", "10.0"},
         1,
         "Opcija --dcdev traži cijeli broj, a ne „10.0“. Odstupanje Delta c,dev mora biti između "
         "0 i 20 mm (preporuka 10 mm).\n"},
        {{"--diameter", "16,5"},
         1,
         "Opcija --diameter traži cijeli broj, a ne „16,5“. Promjer šipke mora biti između 6 i "
         "50 mm.\n"},
        {{"--class", "XA2"}, 1, "Za razred XA2 EN 1992-1-1 (tablica 4.4N) ne daje c_min,dur.\r\n"},
        // Two- and three-byte UTF-8 characters become "?", never a digit ("2б" is not 21).
        {{"--diameter", "2б"},
         1,
         "Opcija --diameter traži cijeli broj, a ne „2б“. Promjer šipke mora biti između 6 i "
         "50 mm.\n"},
        {{"--dcdev", "1耳"},
         1,
         "Opcija --dcdev traži cijeli broj, a ne „1耳“. Odstupanje Delta c,dev mora biti između "
         "0 i 20 mm (preporuka 10 mm).\n"},
        {{"--colour"}, 2, "Nepoznat argument: --colour\nUpotreba: valdorin-sloj-cli"},
        {{"--class"}, 2, "Opcija --class traži vrijednost.\nUpotreba: valdorin-sloj-cli"},
        {{"--diameter", "16", "--dcdev"}, 2, "Opcija --dcdev traži vrijednost.\n"},
        {{"--diameter", "16", "--diameter", "20"}, 2, "Opcija --diameter zadaje se samo jednom.\n"},
        {{"--json=da"}, 2, "Opcija --json ne prima vrijednost.\n"},
        // The window never allows both foundation boxes; the later one silently won here.
        {{"--blinding", "--soil"}, 2, "Opcije --blinding i --soil ne zadaju se zajedno.\n"},
        {{"--soil", "--blinding", "--report", "r.rtf"},
         2,
         "Opcije --blinding i --soil ne zadaju se zajedno.\n"},
    };
    for (const Case& c : cases) {
        const auto run = RunProgram(kCli, c.args);
        // The last argument names the case in the failure message.
        EXPECT_EQ(run.status, c.status) << c.args.back() << " " << run.err;
        // rfind starting at position 0 can only match there, so this checks a prefix.
        EXPECT_EQ(run.err.rfind(c.errStart, 0), 0u) << run.err;
        // No failure prints anything on stdout.
        EXPECT_EQ(run.out, "");
    }
}

TEST(Cli, HelpExplainsEveryOptionInCroatian) {
    const auto run = RunProgram(kCli, {"--help"});
    ASSERT_EQ(run.status, 0);
    // Each option must appear indented by two spaces, as an entry of the option list.
    for (const char* option : {"--class",
                               "--diameter",
                               "--dcdev",
                               "--life100",
                               "--reduction",
                               "--prestressed",
                               "--blinding",
                               "--soil",
                               "--json",
                               "--help",
                               "--slab",
                               "--quality-control",
                               "--bundle",
                               "--aggregate",
                               "--duct",
                               "--tendon",
                               "--dcdur-gamma",
                               "--dcdur-st",
                               "--dcdur-add",
                               "--uneven",
                               "--link",
                               "--parameters",
                               "--print-parameters"}) {
        EXPECT_NE(run.out.find(std::string("  ") + option), std::string::npos) << option;
    }
    // The heading of the help text must be present too.
    EXPECT_NE(run.out.find("Proračun nazivnog zaštitnog sloja betona"), std::string::npos);
}

}  // namespace
