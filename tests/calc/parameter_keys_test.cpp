// The keys of a design parameter set: each key changed alone makes a set other than the
// built-in one and is named in the differences; a set changing every key prints byte for byte.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calc/parameter_keys.h"
#include "calc/parameters.h"
#include "tests/support/test_files.h"
#include "text/encoding.h"

namespace {

// One parameter file holding a single key, and the one difference line it must produce.
struct OneKeyCase {
    int edition;
    const char* json;  // the key and its value, UTF-8
    const char* line;  // the one line of the differences, UTF-8
};

// One key changed in each row; every key of the list has a row of its edition.
const OneKeyCase kOneKeyCases[] = {
    {2004, R"("osnovni_razred": 3)", "osnovni razred konstrukcije (50 godina), S = 3"},
    {2004, R"("vijek_100": 1)", "vijek 100 godina, dodatni razredi konstrukcije = 1"},
    {2004, R"("tablica_4_4N": {"XC3": [10, 15, 20, 25, 30, 40]})",
     "tablica 4.4N, XC3: S1…S6 = 10, 15, 20, 25, 30, 40 mm"},
    {2004, R"("tablica_4_5N": {"XD1": [30, 35, 40, 45, 50, 60]})",
     "tablica 4.5N, XD1: S1…S6 = 30, 35, 40, 45, 50, 60 mm"},
    {2004, R"("smanjenje_cvrstoca": {"XC2": "C40/50"})",
     "tablica 4.3N, XC2: smanjenje od razreda C40/50"},
    {2004, R"("min_razred_betona": {"XA1": "C35/45"})", "tablica E.1N, XA1: C35/45"},
    {2004, R"("dc_dur_gama": 5)", "Delta c_dur,gama = 5 mm"},
    {2004, R"("dc_dur_st": 5)", "Delta c_dur,st = 5 mm"},
    {2004, R"("dc_dur_add": 5)", "Delta c_dur,add = 5 mm"},
    {2004, R"("dc_dev": 5)", "Delta c,dev = 5 mm"},
    {2004, R"("k_podloga": 45)", "k1, betoniranje na podložni beton = 45 mm"},
    {2004, R"("k_tlo": 80)", "k2, betoniranje izravno na tlo = 80 mm"},
    {2004, R"("k_primjena": "c_nom")", "k1/k2 se primjenjuju na c_nom"},
    {2004, R"("k_habanje": {"XM1": 6})", "habanje XM1, k = 6 mm"},
    {2004, R"("agregat_granica": 40)", "granica zrna agregata za dodatak c_min,b = 40 mm"},
    {2004, R"("agregat_dodatak": 10)", "dodatak c_min,b za krupni agregat = 10 mm"},
    {2004, R"("neravna_povrsina": 10)", "dodatak za neravnu površinu = 10 mm"},
    {2004, R"("kabel_granica": 90)", "najveći c_min,b zaštitne cijevi = 90 mm"},
    {2023, R"("tablica_6_3_50": {"XC2": [10, 10, 10, 15, 15, 20, 25, 30]})",
     "tablica 6.3, 50 godina, XRC 0,5…7, XC2: 10, 10, 10, 15, 15, 20, 25, 30 mm"},
    {2023, R"("tablica_6_3_100": {"XC1": [10, 10, 15, 15, 20, 25, 25, 35]})",
     "tablica 6.3, 100 godina, XRC 0,5…7, XC1: 10, 10, 15, 15, 20, 25, 25, 35 mm"},
    {2023, R"("tablica_6_4_50": {"XS3": [30, 35, 40, 45, 55, 60, 75, null, null, null]})",
     "tablica 6.4, 50 godina, XRDS 0,5…10, XS3: 30, 35, 40, 45, 55, 60, 75, –, –, – mm"},
    {2023, R"("tablica_6_4_100": {"XD2": [30, 35, 40, 45, 50, 60, 70, 80, 90, null]})",
     "tablica 6.4, 100 godina, XRDS 0,5…10, XD2: 30, 35, 40, 45, 50, 60, 70, 80, 90, – mm"},
    {2023, R"("x0_c_min_dur": 15)", "c_min,dur za X0 = 15 mm"},
    {2023, R"("dc_min_30": -10)", "Delta c_min,30 = -10 mm"},
    {2023, R"("dc_min_exc": 0)", "Delta c_min,exc = 0 mm"},
    {2023, R"("dc_min_p": 5)", "Delta c_min,p = 5 mm"},
    {2023, R"("dc_dur_red1": -5)", "Delta c_dur,red1 = -5 mm"},
    {2023, R"("dc_dur_red2": -5)", "Delta c_dur,red2 = -5 mm"},
    {2023, R"("dc_dev_kontrola": 4)", "Delta c_dev uz sustav osiguranja kvalitete = 4 mm"},
    {2023, R"("k_habanje": {"XM2": 12})", "habanje XM2, k = 12 mm"},
    {2023, R"("dc_dev": 8)", "Delta c,dev = 8 mm"},
    {2023, R"("neravna_povrsina": 6)", "dodatak za neravnu površinu = 6 mm"},
    {2023, R"("agregat_dodatak": 5)", "dodatak c_min,b za krupni agregat = 5 mm"},
    {2023, R"("kabel_granica": 80)", "najveći c_min,b zaštitne cijevi = 80 mm"},
    {2023, R"("natega_uze_zica": 1.5)", "c_min,b natege (uže, glatka žica) = 1,5 x promjer"},
    {2023, R"("natega_profilirana": 2.25)", "c_min,b natege (profilirana žica) = 2,25 x promjer"},
    // A factor at either end of its range.
    {2023, R"("natega_uze_zica": 0.5)", "c_min,b natege (uže, glatka žica) = 0,5 x promjer"},
    {2023, R"("natega_profilirana": 5)", "c_min,b natege (profilirana žica) = 5 x promjer"},
};

// Only 2023 rows add "izdanje": 2023, so the 2004 rows rely on the default edition. For example,
// {2023, "dc_dev": 8} becomes {"izdanje": 2023, "dc_dev": 8}.
std::string FileOf(const OneKeyCase& c) {
    return std::string("{") + (c.edition == 2023 ? R"("izdanje": 2023, )" : "") + c.json + "}";
}

TEST(ParameterKeys, EachKeyChangedAloneMakesAnotherSetNamedInTheDifferences) {
    for (const OneKeyCase& c : kOneKeyCases) {
        SCOPED_TRACE(FileOf(c));
        // The name of a set read from text is "datoteka" followed by the file name given here.
        const auto reading = calc::ParseParameters(FileOf(c), "jedan.json");
        ASSERT_TRUE(reading.parameters.has_value()) << reading.error;
        const calc::DesignParameters& set = *reading.parameters;
        EXPECT_EQ(set.izdanje, c.edition);
        // Every row's value must differ from the built-in value of its edition, or the set would
        // count as built in.
        EXPECT_FALSE(calc::HasBuiltInValues(set));
        EXPECT_EQ(set.naziv, "datoteka jedan.json");
        // Exactly one difference line is expected, in Windows-1250, so a change to one key must
        // not report any other key.
        EXPECT_EQ(calc::ParameterDifferences(set),
                  std::vector<std::string>{text::Utf8ToCp1250(c.line)});
        // Printing then parsing must give back an equal set, so every key survives a round trip
        // through the printed file.
        const auto again = calc::ParseParameters(calc::PrintParameters(set), "ispis.json");
        ASSERT_TRUE(again.parameters.has_value()) << again.error;
        EXPECT_EQ(*again.parameters, set);
    }
    // A key added to the list gets its row here.
    for (const calc::ParameterKey& key : calc::ParameterKeys()) {
        if (key.kind == calc::KeyKind::Name || key.kind == calc::KeyKind::Edition) {
            continue;
        }
        const std::string quoted = "\"" + std::string(key.name) + "\"";
        bool covered = false;
        for (const OneKeyCase& c : kOneKeyCases) {
            // A row covers a key only if that key belongs to the row's edition and the row's JSON
            // begins with the quoted key name.
            covered = covered || (calc::KeyOfEdition(key, c.edition) &&
                                  std::string_view(c.json).starts_with(quoted));
        }
        EXPECT_TRUE(covered) << key.name << " (" << key.editions << ")";
    }
}

// A set that changes a value of every key prints whole, in the order of its edition's file.
TEST(ParameterKeys, ASetChangingEveryKeyPrintsByteForByte) {
    // VS_SOURCE_DIR is a macro that gives the source directory holding the data files.
    const std::string data = std::string(VS_SOURCE_DIR) + "/tests/calc/data/";
    for (const char* name : {"skup-2004", "skup-2023"}) {
        SCOPED_TRACE(name);
        const auto reading = calc::ReadParameters(data + name + ".json");
        ASSERT_TRUE(reading.parameters.has_value()) << reading.error;
        // The comparison is byte for byte against the expected print. Key order, number format and
        // every separator must match the edition's file.
        EXPECT_EQ(calc::PrintParameters(*reading.parameters),
                  test_support::Bytes(data + name + "-ispis.json"));
    }
}

}  // namespace
