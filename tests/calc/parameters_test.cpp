// Design parameter sets: the built-in set, files over it, refusals of bad files, the printed
// set read back, and the calculation with a set.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calc/cover_calculation.h"
#include "calc/governing.h"
#include "calc/parameter_keys.h"
#include "calc/parameters.h"
#include "report/trace_text.h"
#include "tests/support/test_files.h"
#include "text/literal.h"

namespace {

using namespace text::literals;

// Parses the text under the fixed file name "nacionalni.json" and expects no error. If parsing
// fails, the expectations mark the test failed but the helper still returns the built-in set, so
// callers can dereference the result without crashing. The set is held as a shared pointer to
// const because that is what CoverInputs::parameters takes.
std::shared_ptr<const calc::DesignParameters> Parse(std::string_view json) {
    auto reading = calc::ParseParameters(json, "nacionalni.json");
    EXPECT_EQ(reading.error, "") << json;
    EXPECT_TRUE(reading.parameters.has_value());
    // value_or supplies the fallback only on a failed parse, after the two expectations above have
    // already reported it.
    return std::make_shared<const calc::DesignParameters>(
        reading.parameters.value_or(calc::BuiltInParameters()));
}

// Decodes combo as four flags: bit 0 is a 100-year life, bit 1 the strength reduction, bit 2
// prestressing and bit 3 casting on blinding. Values 0 to 15 cover every mix; for example, 5 is a
// 100-year life with prestressing. Returns the governing record.
TRezultatProracuna Cover(const std::string& classes, int combo,
                         std::shared_ptr<const calc::DesignParameters> set) {
    calc::CoverInputs in;
    in.classText = classes;
    in.life100 = (combo & 1) != 0;
    in.strengthReduction = (combo & 2) != 0;
    in.prestressed = (combo & 4) != 0;
    in.castOnBlinding = (combo & 8) != 0;
    // A null set is what the round-trip tests pass to get the calculation without any parameter
    // set.
    in.parameters = std::move(set);
    calc::GoverningCover g;
    // CalculateGoverningCover reports success as nullopt, so any returned value is an error, and
    // the class text is printed with it.
    EXPECT_EQ(calc::CalculateGoverningCover(in, g), std::nullopt) << classes;
    return g.record;
}

// Printing the built-in set and parsing it back must give the same set with no listed differences.
// Across every exposure class and all 16 flag mixes, it must also give the same nominal cover and
// trace text as running with no set.
TEST(Parameters, PrintedBuiltInSetReadsBackAsItselfAndGivesTodaysResults) {
    const std::string printed = calc::PrintParameters(calc::BuiltInParameters());
    const auto set = Parse(printed);
    EXPECT_EQ(*set, calc::BuiltInParameters());
    EXPECT_TRUE(calc::ParameterDifferences(*set).empty());
    // Every exposure class meets every one of the 16 combinations, so no table cell is left
    // unchecked.
    for (const auto code : calc::kExposureClasses) {
        for (int combo = 0; combo < 16; ++combo) {
            const auto withSet = Cover(std::string(code), combo, set);
            const auto builtIn = Cover(std::string(code), combo, nullptr);
            EXPECT_EQ(withSet.Cnom, builtIn.Cnom) << code << " " << combo;
            EXPECT_EQ(report::TraceText(withSet), report::TraceText(builtIn))
                << code << " " << combo;
            // A set equal to the built-in one is not named in the record, even when it was read
            // from printed text.
            EXPECT_EQ(withSet.Parametri, nullptr);
        }
    }
}

TEST(Parameters, AnyChangedSetPrintsAndReadsBackAsItself) {
    // Changes one key of each kind: a name with a non-ASCII letter, a plain number, the foundation
    // rule, a reduction class removed with null, a minimum class, an abrasion value and a table
    // row.
    const auto set = Parse(R"({"naziv": "Probni skup č", "osnovni_razred": 3, "k_primjena": "c_nom",
        "smanjenje_cvrstoca": {"XC1": null}, "min_razred_betona": {"XA1": "C100/115"},
        "k_habanje": {"XM2": 12}, "tablica_4_5N": {"XD1": [0, 0, 0, 0, 0, 200]}})");
    // Printing and then parsing must rebuild every one of those changes, not just the plain
    // numbers.
    EXPECT_EQ(*Parse(calc::PrintParameters(*set)), *set);
    EXPECT_EQ(set->naziv, "Probni skup č");
}

// One cell, tablica 4.4N XC3 S6, changes exactly the covers that read it.
TEST(Parameters, OneCellChangesExactlyTheCoversThatUseIt) {
    // Only the S6 cell of this row differs from the built-in row, by 5 mm, as the +5 expectations
    // below require; every other cell must leave the results unchanged.
    const auto set = Parse(R"({"tablica_4_4N": {"XC3": [10, 15, 20, 25, 30, 40]}})");
    for (const auto code : calc::kExposureClasses) {
        for (int combo = 0; combo < 16; ++combo) {
            const auto withSet = Cover(std::string(code), combo, set);
            const auto builtIn = Cover(std::string(code), combo, nullptr);
            // Only XC3 with a 100-year life, no reduction and no prestressing lands on S6 of the
            // reinforcing table. Combinations 1 and 9 meet this; with reduction the class drops to
            // S5, and prestressing reads the other table.
            const bool usesCell = code == "XC3" && (combo & 1) && !(combo & 2) && !(combo & 4);
            // On blinding concrete the 40 mm floor hides the 5 mm.
            const bool showsInCover = usesCell && !(combo & 8);
            // Combination 9 still gets the extra 5 mm in c_min,dur, though its nominal cover hides
            // it.
            EXPECT_EQ(withSet.CminDur, builtIn.CminDur + (usesCell ? 5 : 0))
                << code << " " << combo;
            EXPECT_EQ(withSet.Cnom, builtIn.Cnom + (showsInCover ? 5 : 0)) << code << " " << combo;
        }
    }
    // One changed row gives exactly one difference line, which names the table, the class and all
    // six cells.
    EXPECT_EQ(calc::ParameterDifferences(*set),
              std::vector<std::string>{
                  std::string("tablica 4.4N, XC3: S1…S6 = 10, 15, 20, 25, 30, 40 mm"_w)});
}

// By default the blinding value k1 acts on c_min: 40 mm, plus the 10 mm allowance, gives a nominal
// cover of 50 mm.
TEST(Parameters, FoundationValueOnCminOrOnCnom) {
    calc::CoverInputs in;
    in.classText = "XC1";
    in.castOnBlinding = true;
    TRezultatProracuna r;
    ASSERT_EQ(calc::CalculateCover(in, r), std::nullopt);
    EXPECT_EQ(r.Cmin, 40);
    EXPECT_EQ(r.Cnom, 50);

    // With the foundation value moved to c_nom, c_min is left at its own value and only c_nom is
    // raised to the floor.
    in.parameters = Parse(R"({"k_primjena": "c_nom"})");
    ASSERT_EQ(calc::CalculateCover(in, r), std::nullopt);
    EXPECT_EQ(r.Cmin, 16);
    EXPECT_EQ(r.Cnom, 40);  // 16 + 10 = 26, raised to k1
    // The trace must show the raising step as a line of its own, not just the raised number.
    EXPECT_NE(report::TraceText(r).find("c_nom >= 40 mm -> c_nom = 40 mm"), std::string::npos);

    // Clearing blinding leaves only the soil floor. The set's k_tlo of 65 then becomes the nominal
    // cover, because the computed cover stays below it.
    in.castOnBlinding = false;
    in.castOnSoil = true;
    in.parameters = Parse(R"({"k_primjena": "c_nom", "k_tlo": 65})");
    ASSERT_EQ(calc::CalculateCover(in, r), std::nullopt);
    EXPECT_EQ(r.Cnom, 65);
}

TEST(Parameters, PartialFileKeepsEveryOtherValue) {
    // Only the two listed keys change, and every other value stays at its built-in value. Because
    // values changed and the file gives no "naziv", the set is named after its file.
    const auto set = Parse(R"({"dc_dev": 5, "dc_dur_add": 5})");
    calc::DesignParameters expected = calc::BuiltInParameters();
    expected.dcDev = 5;
    expected.dcDurAdd = 5;
    expected.naziv = "datoteka nacionalni.json"_w;
    EXPECT_EQ(*set, expected);
    // The difference lines come in this fixed order, with c_dur,add before c,dev.
    EXPECT_EQ(calc::ParameterDifferences(*set),
              (std::vector<std::string>{"Delta c_dur,add = 5 mm", "Delta c,dev = 5 mm"}));
    // The set's default term is used where the member gives none.
    const auto r = Cover("XD1", 0, set);
    // The set's c_dur,add applies although the member itself asked for none, and the expected 30
    // mm already has those 5 mm taken off.
    EXPECT_TRUE(r.ImaDcDur);
    EXPECT_EQ(r.Cmin, 30);
    // An empty object is the built-in set in every field, including its name.
    EXPECT_EQ(*Parse("{}"), calc::BuiltInParameters());
}

TEST(Parameters, StrengthClassesComparedByNumber) {
    // Comparing as text would rank "C8/10" above "C100/115", because '8' sorts after '1'. The
    // larger class must win in all three record fields, whichever of XC4 and XC3 it comes from.
    const auto set = Parse(R"({"smanjenje_cvrstoca": {"XC3": "C100/115", "XC4": "C8/10"},
        "min_razred_betona": {"XC3": "C8/10", "XC4": "C100/115"}})");
    calc::CoverInputs in;
    in.classText = "XC4, XC3";
    in.strengthReduction = true;
    in.parameters = set;
    calc::GoverningCover g;
    ASSERT_EQ(calc::CalculateGoverningCover(in, g), std::nullopt);
    EXPECT_EQ(g.record.RazredCvrstoce, "C100/115");
    EXPECT_EQ(g.record.MinRazredBetona, "C100/115");
    EXPECT_EQ(g.record.PotrebniRazredBetona, "C100/115");
}

TEST(Parameters, ClassWithoutReductionClassTakesNoReductionAlsoInAList) {
    // Null removes XC4's reduction class. Even with the reduction box ticked, and even when
    // another class in the list still has a reduction class, the governing record takes no
    // reduction and leaves the strength class empty.
    const auto set = Parse(R"({"smanjenje_cvrstoca": {"XC4": null}})");
    for (const char* classes : {"XC4", "XC3, XC4", "XC4, XA1"}) {
        calc::CoverInputs in;
        in.classText = classes;
        in.strengthReduction = true;
        in.parameters = set;
        calc::GoverningCover g;
        ASSERT_EQ(calc::CalculateGoverningCover(in, g), std::nullopt);
        EXPECT_FALSE(g.record.SmanjenjeRazreda) << classes;
        EXPECT_EQ(g.record.RazredCvrstoce, "") << classes;
        EXPECT_EQ(g.record.CminDur, 30) << classes;
    }
}

// One refused file: a label for failure output, the file text, and the full error text expected.
struct BadFile {
    const char* name;
    const char* json;
    std::string message;
};

// Every refusal of a file read as "loš.json" starts with this lead naming the file, so each case
// lists only the part after it.
std::string Msg(std::string_view rest) {
    return std::string("Datoteka parametara „loš.json“: "_w) + std::string(rest);
}

TEST(Parameters, BadFilesAreRefusedWithTheirMessage) {
    // Covers unknown keys and classes, wrong row lengths, falling rows, values out of range, wrong
    // JSON types, and malformed JSON or UTF-8. Line and column positions are given for syntax
    // errors, and both lines for a repeated key or class. A number past 64-bit range still gets
    // its key's range message, while one beyond a double gets a message without a key. Keeping the
    // built-in name over changed values is refused.
    const BadFile cases[] = {
        {"unknown key", R"({"dc_devv": 5})", Msg("ključ „dc_devv“: nepoznat ključ."_w)},
        {"short table", R"({"tablica_4_4N": {"XC3": [10, 15, 20, 25, 30]}})",
         Msg("ključ „tablica_4_4N“, razred XC3: potrebno je točno šest vrijednosti, S1 do S6."_w)},
        {"decreasing table", R"({"tablica_4_5N": {"XD1": [30, 35, 40, 45, 50, 45]}})",
         Msg("ključ „tablica_4_5N“, razred XD1: vrijednosti od S1 do S6 ne smiju padati."_w)},
        {"negative value", R"({"dc_dur_st": -5})",
         Msg("ključ „dc_dur_st“: vrijednost mora biti između 0 i 50."_w)},
        {"negative cell", R"({"tablica_4_4N": {"X0": [-1, 10, 10, 10, 15, 20]}})",
         Msg("ključ „tablica_4_4N“, razred X0: vrijednost mora biti između 0 i 200."_w)},
        {"wrong type", R"({"dc_dev": "5"})",
         Msg("ključ „dc_dev“: vrijednost mora biti cijeli broj."_w)},
        {"fraction", R"({"k_tlo": 75.5})",
         Msg("ključ „k_tlo“: vrijednost mora biti cijeli broj."_w)},
        {"boolean", R"({"vijek_100": true})",
         Msg("ključ „vijek_100“: vrijednost mora biti cijeli broj."_w)},
        {"huge number", R"({"osnovni_razred": 18446744073709551615})",
         Msg("ključ „osnovni_razred“: vrijednost mora biti između 1 i 6."_w)},
        {"bad strength class", R"({"min_razred_betona": {"XA2": "C30-37"}})",
         Msg("ključ „min_razred_betona“, razred XA2: vrijednost mora biti razred čvrstoće oblika \"C30/37\"."_w)},
        {"unknown class code", R"({"tablica_4_4N": {"XC5": [10, 15, 20, 25, 30, 35]}})",
         Msg("ključ „tablica_4_4N“, razred XC5: nepoznat razred izloženosti."_w)},
        {"XA in a cover table", R"({"tablica_4_4N": {"XA1": [10, 15, 20, 25, 30, 35]}})",
         Msg("ključ „tablica_4_4N“, razred XA1: nepoznat razred izloženosti."_w)},
        {"foundation rule", R"({"k_primjena": "cnom"})",
         Msg("ključ „k_primjena“: vrijednost mora biti \"c_min\" ili \"c_nom\"."_w)},
        {"abrasion class", R"({"k_habanje": {"XM4": 20}})",
         Msg("ključ „k_habanje“, razred XM4: nepoznat razred habanja (dopušteni XM1, XM2, XM3)."_w)},
        {"not an object", R"([1, 2])",
         Msg("sadržaj mora biti JSON objekt s ključevima parametara."_w)},
        {"broken JSON", "{\n  \"dc_dev\": 5,\n  \"k_tlo\" 75\n}",
         Msg("nije ispravan JSON (UTF-8), redak 3, stupac 12."_w)},
        {"number beyond any double", R"({"dc_dev": 1e999})",
         Msg("sadrži broj izvan opsega brojeva JSON-a."_w)},
        {"empty file", "", Msg("nije ispravan JSON (UTF-8), redak 1, stupac 1."_w)},
        {"bad UTF-8", "{\"naziv\": \"\xE8\"}",
         Msg("nije ispravan JSON (UTF-8), redak 1, stupac 13."_w)},
        {"key named twice", "{\n  \"dc_dev\": 5,\n  \"k_tlo\": 75,\n  \"dc_dev\": 10\n}",
         Msg("ključ „dc_dev“: naveden je dvaput, u retku 2 i u retku 4."_w)},
        {"class named twice in a table",
         "{\"tablica_4_4N\": {\n \"XC3\": [10, 15, 20, 25, 30, 35],\n"
         " \"XC3\": [10, 15, 20, 25, 30, 40]}}",
         Msg("ključ „tablica_4_4N“, razred XC3: naveden je dvaput, u retku 2 i u retku 3."_w)},
        {"first cell above the second", R"({"tablica_4_4N": {"XC1": [20, 15, 20, 25, 30, 35]}})",
         Msg("ključ „tablica_4_4N“, razred XC1: vrijednosti od S1 do S6 ne smiju padati."_w)},
        {"row of seven", R"({"tablica_4_4N": {"XC1": [10, 15, 20, 25, 30, 35, 40]}})",
         Msg("ključ „tablica_4_4N“, razred XC1: potrebno je točno šest vrijednosti, S1 do S6."_w)},
        {"null as a minimum strength class", R"({"min_razred_betona": {"XC1": null}})",
         Msg("ključ „min_razred_betona“, razred XC1: vrijednost mora biti razred čvrstoće oblika "
             "\"C30/37\"."_w)},
        {"strength with a leading zero", R"({"min_razred_betona": {"XC1": "C030/37"}})",
         Msg("ključ „min_razred_betona“, razred XC1: vrijednost mora biti razred čvrstoće oblika "
             "\"C30/37\"."_w)},
        {"XA in the reduction classes", R"({"smanjenje_cvrstoca": {"XA1": "C40/50"}})",
         Msg("ključ „smanjenje_cvrstoca“, razred XA1: nepoznat razred izloženosti."_w)},
        {"built-in name over changed values",
         R"({"naziv": "EN 1992-1-1 preporučene vrijednosti", "dc_dev": 5})",
         Msg("ključ „naziv“: skup s vrijednostima različitim od preporučenih treba drugi "
             "naziv."_w)},
    };
    // Each file must be refused with no set at all and with exactly the listed message.
    for (const BadFile& c : cases) {
        const auto reading = calc::ParseParameters(c.json, "loš.json"_w);
        EXPECT_FALSE(reading.parameters.has_value()) << c.name;
        EXPECT_EQ(reading.error, c.message) << c.name;
    }
}

// Every number of the file is refused one step outside its range at either end, and read at
// both ends: plain numbers, a class's value, the first cell of a table row, of either edition.
TEST(Parameters, EveryNumberIsRefusedJustPastEachEndOfItsRange) {
    // These are the further cells of a row whose first cell is the number under test. The six-cell
    // tables get five more, the 2023 tables with eight or ten cells get seven or nine. All are
    // 200, so a first cell inside the range never makes a row fall.
    constexpr const char* row6 = ", 200, 200, 200, 200, 200";
    constexpr const char* row8 = ", 200, 200, 200, 200, 200, 200, 200";
    constexpr const char* row10 = ", 200, 200, 200, 200, 200, 200, 200, 200, 200";
    // By default a row is a plain top-level number of the 2004 edition. A code nests the number
    // under a class, and rest turns it into the first cell of a table row.
    const struct {
        const char* key;
        int low;
        int high;
        const char* code = "";  // inside an object of class codes, when given
        const char* rest = "";  // the row's further cells when the number is its first cell
        int edition = calc::kEdition2004;
    } ranges[] = {
        {"osnovni_razred", 1, 6},
        {"vijek_100", 0, 5},
        {"dc_dur_gama", 0, 50},
        {"dc_dur_st", 0, 50},
        {"dc_dur_add", 0, 50},
        {"dc_dev", 0, 20},
        {"k_podloga", 0, 200},
        {"k_tlo", 0, 200},
        {"agregat_granica", 4, 125},
        {"agregat_dodatak", 0, 50},
        {"neravna_povrsina", 0, 50},
        {"kabel_granica", 10, 500},
        {"k_habanje", 0, 50, "XM2"},
        {"tablica_4_4N", 0, 200, "XC1", row6},
        {"tablica_4_5N", 0, 200, "XD1", row6},
        {"x0_c_min_dur", 0, 200, "", "", calc::kEdition2023},
        {"dc_min_30", -50, 50, "", "", calc::kEdition2023},
        {"dc_min_exc", -50, 50, "", "", calc::kEdition2023},
        {"dc_min_p", -50, 50, "", "", calc::kEdition2023},
        {"dc_dur_red1", -50, 50, "", "", calc::kEdition2023},
        {"dc_dur_red2", -50, 50, "", "", calc::kEdition2023},
        {"dc_dev_kontrola", 0, 20, "", "", calc::kEdition2023},
        {"kabel_granica", 10, 500, "", "", calc::kEdition2023},
        {"agregat_dodatak", 0, 50, "", "", calc::kEdition2023},
        {"tablica_6_3_50", 0, 200, "XC1", row8, calc::kEdition2023},
        {"tablica_6_3_100", 0, 200, "XC1", row8, calc::kEdition2023},
        {"tablica_6_4_50", 0, 200, "XD1", row10, calc::kEdition2023},
        {"tablica_6_4_100", 0, 200, "XS1", row10, calc::kEdition2023},
    };
    for (const auto& r : ranges) {
        // The message location reads "ključ „key“", followed by ", razred CODE" when the number
        // sits under a class.
        const std::string where = std::string("ključ „"_w) + r.key + std::string("“"_w) +
                                  (*r.code != 0 ? std::string(", razred ") + r.code : "");
        // Builds the file for one value. For tablica_4_4N, class XC1 and value -1, it gives
        // {"tablica_4_4N": {"XC1": [-1, 200, 200, 200, 200, 200]}}. 2023 keys get "izdanje": 2023
        // first, so the key is known for that edition.
        const auto json = [&](int value) {
            std::string number = std::to_string(value);
            if (*r.rest != 0) {
                number = "[" + number + r.rest + "]";
            }
            return std::string("{") +
                   (r.edition == calc::kEdition2023 ? "\"izdanje\": 2023, " : "") + "\"" + r.key +
                   "\": " +
                   (*r.code != 0 ? "{\"" + std::string(r.code) + "\": " + number + "}" : number) +
                   "}";
        };
        // One step below low and one above high are both refused with a message naming both ends;
        // for dc_dev that is -1 and 21, reported as "između 0 i 20". For a row, 201 would also
        // make it fall, yet the range message is the one expected.
        for (const int value : {r.low - 1, r.high + 1}) {
            const auto reading = calc::ParseParameters(json(value), "loš.json"_w);
            EXPECT_FALSE(reading.parameters.has_value()) << r.key << " " << value;
            EXPECT_EQ(reading.error,
                      Msg(where + std::string(": vrijednost mora biti između "_w) +
                          std::to_string(r.low) + " i " + std::to_string(r.high) + "."))
                << r.key << " " << value;
        }
        // Both ends themselves must parse with an empty error.
        for (const int value : {r.low, r.high}) {
            EXPECT_EQ(calc::ParseParameters(json(value), "dobar.json").error, "")
                << r.key << " " << value;
        }
    }
    // Every key of the list with a range has its row here.
    for (const calc::ParameterKey& key : calc::ParameterKeys()) {
        // Keys with a range but no row above make the check below fail, so any new ranged key
        // needs a row here.
        if (key.low == key.high || key.kind == calc::KeyKind::Factor) {
            continue;  // no range, or one a decimal factor's message words (tested with 2023 sets)
        }
        // A row matches only with the key's name and an edition the key belongs to. kabel_granica
        // and agregat_dodatak have rows for both editions, and one match is enough.
        bool covered = false;
        for (const auto& r : ranges) {
            covered = covered || (key.name == r.key && calc::KeyOfEdition(key, r.edition));
        }
        EXPECT_TRUE(covered) << key.name;
    }
}

// What a set changes reaches the calculation: each case is one member with one set.
TEST(Parameters, SetValuesReachTheCalculation) {
    // Fields are filled in order by position, and those left out keep their defaults: no flags, no
    // links, and no structural-class or trace check.
    const struct {
        const char* name;
        const char* json;
        const char* classText;
        bool uneven = false;
        bool blinding = false;
        bool soil = false;
        bool life100 = false;
        std::optional<int> link = {};
        int cmin = 0;
        int cnom = 0;
        int cnomLinks = 0;                // checked when link is given
        int structuralClass = 0;          // checked when not 0
        std::string_view traceLine = {};  // a whole line the trace must hold, when given
    } cases[] = {
        {"uneven surface of the set",
         R"({"neravna_povrsina": 10})",
         "XC3",
         true,
         false,
         false,
         false,
         {},
         35,
         45},
        {"blinding value of the set",
         R"({"k_podloga": 50})",
         "XC3",
         false,
         true,
         false,
         false,
         {},
         50,
         60},
        {"100-year step of the set",
         R"({"vijek_100": 1})",
         "XC3",
         false,
         false,
         false,
         true,
         {},
         30,
         40,
         0,
         5},
        {"Delta c_dur,gama of the set",
         R"({"dc_dur_gama": 5})",
         "XC3",
         false,
         false,
         false,
         false,
         {},
         30,
         40,
         0,
         0,
         "c_min,dur + Delta c_dur,gama - Delta c_dur,st - Delta c_dur,add = 25 + 5 - 0 - 0 = 30 "
         "mm\r\n"},
        {"foundation value on c_nom, links too", R"({"k_primjena": "c_nom"})", "XC2", false, false,
         true, false, 8, 25, 75, 75},
    };
    // Each case runs one member with its set through the governing calculation.
    for (const auto& c : cases) {
        calc::CoverInputs in;
        in.classText = c.classText;
        in.unevenSurface = c.uneven;
        in.castOnBlinding = c.blinding;
        in.castOnSoil = c.soil;
        in.life100 = c.life100;
        // The optional link diameter is passed as given, and an empty value means no links.
        in.link = c.link;
        in.parameters = Parse(c.json);
        calc::GoverningCover g;
        ASSERT_EQ(calc::CalculateGoverningCover(in, g), std::nullopt) << c.name;
        EXPECT_EQ(g.record.Cmin, c.cmin) << c.name;
        EXPECT_EQ(g.record.Cnom, c.cnom) << c.name;
        // Link cover is compared only for cases that give links; the last case expects the links
        // raised to the same 75 mm floor as the main cover.
        if (c.link) {
            EXPECT_EQ(g.record.CnomSpone, c.cnomLinks) << c.name;
        }
        if (c.structuralClass != 0) {
            // With vijek_100 at 1, a 100-year life moves the class only to S5, so the value
            // checked is 5, not 6.
            EXPECT_EQ(g.record.RazredKonstrukcije, c.structuralClass) << c.name;
        }
        if (!c.traceLine.empty()) {
            // The expected line ends in "\r\n", so it must match a whole trace line. The full
            // trace is printed when it is missing.
            EXPECT_NE(report::TraceText(g.record).find(c.traceLine), std::string::npos)
                << c.name << "\n"
                << report::TraceText(g.record);
        }
    }
}

// A set that differs from the built-in one only in where the foundation value applies is not
// the built-in set: the record names it and the differences list the change, as for an
// abrasion value and a reduction class taken away.
TEST(Parameters, DifferencesNameEveryKindOfChange) {
    // Only the foundation rule changes, yet the set differs from the built-in one, takes its
    // file's name and lists one difference.
    const auto onlyRule = Parse(R"({"k_primjena": "c_nom"})");
    EXPECT_NE(*onlyRule, calc::BuiltInParameters());
    EXPECT_EQ(onlyRule->naziv, "datoteka nacionalni.json");
    EXPECT_EQ(calc::ParameterDifferences(*onlyRule),
              std::vector<std::string>{"k1/k2 se primjenjuju na c_nom"});
    calc::CoverInputs in;
    in.parameters = onlyRule;
    TRezultatProracuna r;
    ASSERT_EQ(calc::CalculateCover(in, r), std::nullopt);
    // Even with no table value changed, the record must name this set.
    ASSERT_NE(r.Parametri, nullptr);

    const auto changed =
        Parse(R"({"k_habanje": {"XM2": 12}, "smanjenje_cvrstoca": {"XC1": null}})");
    EXPECT_EQ(calc::ParameterDifferences(*changed),
              (std::vector<std::string>{
                  std::string("tablica 4.3N, XC1: bez smanjenja razreda konstrukcije"),
                  "habanje XM2, k = 12 mm"}));
}

// A strength class text and whether parsing should accept it.
struct StrengthCase {
    const char* strengthClass;
    bool accepted;
};

// A strength class is accepted only when its cube strength is the larger one, as in every class
// of EN 206 (Table 3.1), for both keys that hold strength classes.
TEST(Parameters, StrengthClassesMustHaveTheLargerCubeStrength) {
    // Acceptance depends only on the cube strength exceeding the cylinder strength, so unlisted
    // classes such as C8/10 and C29/30 pass. Equal values, as in C30/30 and C200/200, or a smaller
    // cube value, as in C50/30 and C2/1, are refused with the same message.
    const StrengthCase cases[] = {
        {"C12/15", true},   {"C16/20", true},    {"C20/25", true},  {"C25/30", true},
        {"C30/37", true},   {"C35/45", true},    {"C40/50", true},  {"C45/55", true},
        {"C50/60", true},   {"C55/67", true},    {"C60/75", true},  {"C70/85", true},
        {"C80/95", true},   {"C90/105", true},   {"C8/10", true},   {"C100/115", true},
        {"C29/30", true},   {"C50/30", false},   {"C30/30", false}, {"C37/30", false},
        {"C105/90", false}, {"C200/200", false}, {"C2/1", false},
    };
    for (const StrengthCase& c : cases) {
        for (const char* key : {"min_razred_betona", "smanjenje_cvrstoca"}) {
            // Builds, for example, {"min_razred_betona": {"XC3": "C50/30"}}.
            const std::string json =
                std::string(R"({")") + key + R"(": {"XC3": ")" + c.strengthClass + R"("}})";
            const auto reading = calc::ParseParameters(json, "loš.json"_w);
            EXPECT_EQ(reading.parameters.has_value(), c.accepted) << key << " " << c.strengthClass;
            // An accepted class must leave the error empty, not merely give a set.
            EXPECT_EQ(reading.error,
                      c.accepted ? std::string()
                                 : Msg(std::string("ključ „"_w) + key +
                                       std::string("“, razred XC3: razred čvrstoće mora imati "
                                                   "čvrstoću kocke veću od čvrstoće valjka (npr. "
                                                   "C30/37)."_w)))
                << key << " " << c.strengthClass;
        }
    }
}

// One naming case: its label, the file text, the name the file is read under, and the name the set
// must get.
struct NameCase {
    const char* name;
    const char* json;
    std::string_view file;  // the name the file is read under
    std::string_view naziv;
};

// A set that changes values is never named as the recommended values: without "naziv" it takes
// its file's name (the folders left out); a file that changes nothing keeps the built-in name.
TEST(Parameters, SetIsNamedByItsFileWhenItChangesValuesWithoutAName) {
    // The name of the built-in set, copied for the cases that must keep it.
    const std::string builtIn = calc::BuiltInParameters().naziv;
    // A value equal to the built-in one counts as no change. An own name is kept even when nothing
    // changes. Only the last path part of the file name is used.
    const NameCase cases[] = {
        {"nothing changed", "{}", "prazno.json", builtIn},
        {"value equal to the built-in one", R"({"dc_dev": 10})", "isto.json", builtIn},
        {"built-in name, nothing changed", R"({"naziv": "EN 1992-1-1 preporučene vrijednosti"})",
         "isto.json", builtIn},
        {"changed value without a name", R"({"dc_dev": 5})", "noname.json",
         "datoteka noname.json"_w},
        {"folders left out", R"({"k_tlo": 80})", "/home/ana/skupovi/tlo 80.json",
         "datoteka tlo 80.json"_w},
        {"own name", R"({"naziv": "HR NA", "dc_dev": 5})", "na.json", "HR NA"},
        {"own name, nothing changed", R"({"naziv": "Kopija"})", "kopija.json", "Kopija"},
    };
    for (const NameCase& c : cases) {
        const auto reading = calc::ParseParameters(c.json, c.file);
        ASSERT_TRUE(reading.parameters.has_value()) << c.name << ": " << reading.error;
        EXPECT_EQ(reading.parameters->naziv, c.naziv) << c.name;
    }
}

// Reading from disk names the set after the file without its folder, and printing writes that name
// as "naziv".
TEST(Parameters, FileReadFromAFolderIsNamedWithoutTheFolder) {
    test_support::TempFolder dir;
    const auto file = dir.Path() / "odstupanje 5.json";
    test_support::WriteBytes(file, R"({"dc_dev": 5})");
    const auto reading = calc::ReadParameters(file);
    ASSERT_TRUE(reading.parameters.has_value()) << reading.error;
    EXPECT_EQ(reading.parameters->naziv, "datoteka odstupanje 5.json"_w);
    // The name is what the set prints.
    EXPECT_NE(calc::PrintParameters(*reading.parameters)
                  .find("\"naziv\": \"datoteka odstupanje 5.json\""),
              std::string::npos);
}

// For a missing file, the error must contain the path exactly as given.
TEST(Parameters, MissingFileNamesTheFile) {
    const auto reading = calc::ReadParameters("/nema/takve/datoteke.json");
    EXPECT_FALSE(reading.parameters.has_value());
    EXPECT_NE(reading.error.find("/nema/takve/datoteke.json"), std::string::npos) << reading.error;
}

TEST(Parameters, RecordNamesOnlyASetOtherThanTheBuiltInOne) {
    calc::CoverInputs in;
    // A copy of the built-in set passed in is still not named in the record.
    in.parameters = std::make_shared<const calc::DesignParameters>(calc::BuiltInParameters());
    TRezultatProracuna r;
    ASSERT_EQ(calc::CalculateCover(in, r), std::nullopt);
    EXPECT_EQ(r.Parametri, nullptr);
    // A set that changes only its name counts as different, so the record names it.
    in.parameters = Parse(R"({"naziv": "Tvornički skup"})");
    ASSERT_EQ(calc::CalculateCover(in, r), std::nullopt);
    ASSERT_NE(r.Parametri, nullptr);
    EXPECT_EQ(r.Parametri->naziv, "Tvornički skup");
}

// The example file shipped in resources/ reads, and changes only what it says it changes.
TEST(Parameters, ShippedExampleFileReads) {
    // The path is built from VS_SOURCE_DIR, so the test reads the example file from the source
    // tree.
    const auto reading =
        calc::ReadParameters(std::string(VS_SOURCE_DIR) + "/resources/parametri-primjer.json");
    // Checking the error first makes the dereference below safe; an empty error here goes with a
    // parsed set.
    ASSERT_EQ(reading.error, "");
    EXPECT_EQ(calc::ParameterDifferences(*reading.parameters),
              (std::vector<std::string>{"Delta c,dev = 5 mm", "k1/k2 se primjenjuju na c_nom"}));
    EXPECT_EQ(
        reading.parameters->naziv,
        "Primjer: predgotovljeni elementi s osiguranom kvalitetom (Delta c,dev 5 mm), k1/k2 na "
        "c_nom");
}

}  // namespace
