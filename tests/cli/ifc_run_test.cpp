// valdorin-sloj-cli --ifc MODEL --table-out TABLE run as a user runs it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "run_program.h"
#include "tests/support/test_files.h"

namespace fs = std::filesystem;

namespace {

using test_support::Bytes;
using test_support::Files;
using testing::HasSubstr;
using testing_support::RunProgram;

const std::string kCli = VS_BINARY_DIR "/bin/valdorin-sloj-cli";
const fs::path kData = VS_SOURCE_DIR "/tests/ifc/data";

TEST(IfcRun, WritesTheMemberTableOfAModel) {
    const test_support::TempFolder folder("vs-cli-ifc");
    const fs::path csv = folder / "elementi.csv";
    const auto run = RunProgram(
        kCli, {"--ifc", (kData / "zgrada-ifc4x3.ifc").string(), "--table-out", csv.string()});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, csv.string() + "\n");
    EXPECT_EQ(run.err, "Betonskih elemenata u modelu: 2 (IfcFooting 1, IfcPlate 1).\n");
    EXPECT_EQ(
        Bytes(csv),
        "\xEF\xBB\xBFoznaka;ifc_guid;ifc_tip;kat;razredi;promjer;spone;beton;agregat;kontrola;"
        "modelirani_c\r\n"
        "Temelj Š1;2Ft0aXc5Dhv2kfPGAbS21;IfcFooting;Temelji;XC2;;;;;;50\r\n"
        "Prečka;2Pl0aXc5Dhv2kfPGAbS21;IfcPlate;Temelji;;;;C40/50;;da;\r\n");
    const fs::path xlsx = folder / "elementi.xlsx";
    const auto workbook = RunProgram(
        kCli, {"--ifc", (kData / "zgrada-ifc4.ifczip").string(), "--table-out", xlsx.string()});
    ASSERT_EQ(workbook.status, 0) << workbook.err;
    EXPECT_EQ(Bytes(xlsx).substr(0, 4), std::string("PK\x03\x04", 4));
}

TEST(IfcRun, RefusesBadModelsAndExistingTablesWritingNothing) {
    const test_support::TempFolder folder("vs-cli-ifc");
    std::string cut = Bytes(kData / "zgrada-ifc4.ifc");
    test_support::WriteBytes(folder / "prekinut.ifc", cut.substr(0, cut.find("#24=") + 10));
    test_support::WriteBytes(folder / "postoji.csv", "staro");
    struct Case {
        fs::path model;
        fs::path table;
        int status;
        std::string err;
    };
    const Case cases[] = {
        {folder / "prekinut.ifc", folder / "a.csv", 1,
         "IFC model " + (folder / "prekinut.ifc").string() +
             ": IFC model je prekinut: zapis koji počinje u retku 25 nije završen znakom „;”.\n"},
        {folder / "nema.ifc", folder / "a.csv", 1,
         "Datoteku „" + (folder / "nema.ifc").string() +
             "“ nije moguće pročitati: mapa ili datoteka ne postoji.\n"},
        {kData / "zgrada-ifc4.ifc", folder / "postoji.csv", 1,
         "Datoteka " + (folder / "postoji.csv").string() +
             " već postoji; tablica se ne piše preko nje.\n"},
        {kData / "zgrada-ifc4.ifc", folder / "a.txt", 2,
         "Opcija --table-out traži datoteku .xlsx ili .csv"},
    };
    for (const Case& c : cases) {
        const auto run =
            RunProgram(kCli, {"--ifc", c.model.string(), "--table-out", c.table.string()});
        EXPECT_EQ(run.status, c.status) << c.model;
        EXPECT_EQ(run.err.rfind(c.err, 0), 0U) << run.err;
        EXPECT_EQ(run.out, "");
    }
    EXPECT_EQ(Files(folder.Path()), (std::vector<std::string>{"postoji.csv", "prekinut.ifc"}));
    EXPECT_EQ(Bytes(folder / "postoji.csv"), "staro");
}

TEST(IfcRun, OptionsGoTogetherAndAlone) {
    const std::string model = (kData / "zgrada-ifc4.ifc").string();
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"--ifc", model}, "Opcije --ifc i --table-out zadaju se zajedno.\n"},
        {{"--table-out", "a.csv"}, "Opcije --ifc i --table-out zadaju se zajedno.\n"},
        {{"--ifc", model, "--table-out", "a.csv", "--class", "XC1"},
         "Opcija --class ne ide uz --ifc.\n"},
    };
    for (const auto& [args, err] : cases) {
        const auto run = RunProgram(kCli, args);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err.rfind(err, 0), 0U) << run.err;
    }
}

}  // namespace
