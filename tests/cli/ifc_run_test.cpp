// valdorin-sloj-cli --ifc MODEL --table-out TABLE run as a user runs it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "ifc/concrete_elements.h"
#include "ifc/step_file.h"
#include "run_program.h"
#include "tests/support/test_files.h"

namespace fs = std::filesystem;

namespace {

using test_support::Bytes;
using test_support::Files;
using testing::HasSubstr;
using testing_support::RunProgram;

const std::string kCli = VS_BINARY_DIR "/bin/valdorin-sloj-cli";
// This folder holds the sample IFC models that the tests read but never write.
const fs::path kData = VS_SOURCE_DIR "/tests/ifc/data";

TEST(IfcRun, WritesTheMemberTableOfAModel) {
    const test_support::TempFolder folder("vs-cli-ifc");
    const fs::path csv = folder / "elementi.csv";
    const auto run = RunProgram(
        kCli, {"--ifc", (kData / "zgrada-ifc4x3.ifc").string(), "--table-out", csv.string()});
    ASSERT_EQ(run.status, 0) << run.err;
    // On success stdout holds only the written table's path, and stderr counts the concrete
    // elements by IFC type.
    EXPECT_EQ(run.out, csv.string() + "\n");
    EXPECT_EQ(run.err, "Betonskih elemenata u modelu: 2 (IfcFooting 1, IfcPlate 1).\n");
    // The CSV starts with the UTF-8 byte order mark, separates cells with semicolons and ends rows
    // with CRLF. Cells the model gives no value for stay empty.
    EXPECT_EQ(
        Bytes(csv),
        "\xEF\xBB\xBFoznaka;ifc_guid;ifc_tip;kat;razredi;promjer;spone;beton;agregat;kontrola;"
        "modelirani_c\r\n"
        "Temelj Š1;2Ft0aXc5Dhv2kfPGAbS21;IfcFooting;Temelji;XC2;;;;;;50\r\n"
        "Prečka;2Pl0aXc5Dhv2kfPGAbS21;IfcPlate;Temelji;;;;C40/50;;da;\r\n");
    // The .xlsx extension selects a workbook. It is checked only by the ZIP local-file signature
    // at its start. This run also shows that a zipped model (.ifczip) is read.
    const fs::path xlsx = folder / "elementi.xlsx";
    const auto workbook = RunProgram(
        kCli, {"--ifc", (kData / "zgrada-ifc4.ifczip").string(), "--table-out", xlsx.string()});
    ASSERT_EQ(workbook.status, 0) << workbook.err;
    EXPECT_EQ(Bytes(xlsx).substr(0, 4), std::string("PK\x03\x04", 4));
}

TEST(IfcRun, RefusesBadModelsAndExistingTablesWritingNothing) {
    const test_support::TempFolder folder("vs-cli-ifc");
    std::string cut = Bytes(kData / "zgrada-ifc4.ifc");
    // The model is cut ten characters after the start of its "#24=" record, so that record is left
    // without its closing ";".
    test_support::WriteBytes(folder / "prekinut.ifc", cut.substr(0, cut.find("#24=") + 10));
    // "staro" stands in the way of the table to show that an existing file is neither replaced nor
    // changed.
    test_support::WriteBytes(folder / "postoji.csv", "staro");
    struct Case {
        fs::path model;
        fs::path table;
        int status;
        std::string err;
    };
    // Failures to read the model exit with 1. An existing table without --overwrite, or a table
    // name that is neither .xlsx nor .csv, exits with 2.
    const Case cases[] = {
        {folder / "prekinut.ifc", folder / "a.csv", 1,
         "IFC model " + (folder / "prekinut.ifc").string() +
             ": IFC model je prekinut: zapis koji počinje u retku 25 nije završen znakom „;”.\n"},
        {folder / "nema.ifc", folder / "a.csv", 1,
         "Datoteku „" + (folder / "nema.ifc").string() +
             "“ nije moguće pročitati: mapa ili datoteka ne postoji.\n"},
        {kData / "zgrada-ifc4.ifc", folder / "postoji.csv", 2,
         "Tablica elemenata već postoji: " + (folder / "postoji.csv").string() +
             " (opcija --table-out)\nNijedna datoteka nije zapisana; za zamjenu postojeće "
             "datoteke dodajte --overwrite.\n"},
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
    // Only the two files written by the test remain, so no failed run left a.csv or a.txt behind.
    EXPECT_EQ(Files(folder.Path()), (std::vector<std::string>{"postoji.csv", "prekinut.ifc"}));
    EXPECT_EQ(Bytes(folder / "postoji.csv"), "staro");
    // With --overwrite the table takes the place of the file standing there.
    const auto replaced =
        RunProgram(kCli, {"--ifc", (kData / "zgrada-ifc4.ifc").string(), "--table-out",
                          (folder / "postoji.csv").string(), "--overwrite"});
    EXPECT_EQ(replaced.status, 0) << replaced.err;
    // After --overwrite the file holds the new table, recognised by the byte order mark and the
    // start of the header.
    EXPECT_TRUE(Bytes(folder / "postoji.csv").starts_with("\xEF\xBB\xBFoznaka;ifc_guid;"));
}

// --ifc and --table-out are accepted only as a pair, and member options such as --class are
// refused beside them. Each of these is a usage error with status 2.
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

namespace {

// The lines of a text.
std::vector<std::string> LinesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < text.size()) {
        // When no '\n' is left, end is npos. The substring then runs to the end of the text and at
        // jumps to its size, which ends the loop. For example, "a\nb" gives {"a", "b"}, and "a\n"
        // gives {"a"}, with no empty last line. A "\r" stays in its line.
        const std::size_t end = text.find('\n', at);
        lines.push_back(text.substr(at, end - at));
        at = end == std::string::npos ? text.size() : end + 1;
    }
    return lines;
}

TEST(IfcRun, WritesTheCoversOfTheTableIntoACopyOfTheModel) {
    const test_support::TempFolder folder("vs-cli-ifc");
    const fs::path model = kData / "zgrada-ifc4.ifc";
    // The wall's and the beam's rows filled in; a slab in error; a column without ifc_guid.
    test_support::WriteBytes(folder / "elementi.csv",
                             "oznaka;ifc_guid;razredi;promjer;spone\r\n"
                             "Zid Š1;1Wz3n8Yc5Dhv2kfPGAbS01;XC4, XF1;16;\r\n"
                             "Ploča P1;2Sl4bXc5Dhv2kfPGAbS01;XC9;12;\r\n"
                             "Greda Ø 1;3Bm0aXc5Dhv2kfPGAbS01;XC3;20;8\r\n"
                             "Stup S1;;XC1;16;\r\n"
                             "Nepostojeći;0000000000000000000000;XC1;16;\r\n");
    const fs::path out = folder / "zgrada-sloj.ifc";
    const auto run = RunProgram(kCli, {"--table", (folder / "elementi.csv").string(), "--ifc",
                                       model.string(), "--ifc-out", out.string()});
    // Status 1 comes from the slab row in error, yet the copy is still written and its path
    // printed.
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_THAT(run.out, HasSubstr(out.string() + "\n"));
    EXPECT_THAT(run.err,
                HasSubstr("Redak 3 (Ploča P1): nije izračunat, u IFC model se ne upisuje.\n"));
    EXPECT_THAT(run.err,
                HasSubstr("Redak 5 (Stup S1): nema ifc_guid, u IFC model se ne upisuje.\n"));
    EXPECT_THAT(
        run.err,
        HasSubstr(
            "ifc_guid 0000000000000000000000 nije betonski element modela; ne upisuje se.\n"));

    // Every line that differs or was added is a property, a property set or its relation, or
    // FILE_NAME; the lines before the new ones keep their places.
    const std::vector<std::string> in = LinesOf(Bytes(model));
    const std::vector<std::string> written = LinesOf(Bytes(out));
    ASSERT_GT(written.size(), in.size());
    // added is how many lines the written copy has beyond the input.
    const std::size_t added = written.size() - in.size();
    std::size_t changed = 0;
    // The form "i + 2 < size" skips the input's last two lines, which the copy moves down below
    // the added lines. Unlike "size - 2" it cannot wrap around when the input has fewer than two
    // lines.
    for (std::size_t i = 0; i + 2 < in.size(); ++i) {
        if (in[i] != written[i]) {
            ++changed;
            EXPECT_TRUE(written[i].starts_with("FILE_NAME(") ||
                        written[i].find("=IFCPROPERTY") != std::string::npos)
                << written[i];
        }
    }
    EXPECT_EQ(changed, 3U);  // FILE_NAME, the wall's pset and its ConcreteCoverAtMainBars
    // The added lines must start where the input's second-to-last line stood, so they are inserted
    // before the input's last two lines.
    for (std::size_t i = in.size() - 2; i < in.size() - 2 + added; ++i) {
        EXPECT_TRUE(written[i].find("=IFCPROPERTY") != std::string::npos ||
                    written[i].find("=IFCRELDEFINESBYPROPERTIES(") != std::string::npos)
            << written[i];
    }

    // Read back: the covers printed by the run.
    const ifc::ConcreteElements back = ifc::ReadConcreteElements(ifc::StepFile::Open(out));
    EXPECT_EQ(back.elements.at(0).coverAtMainBarsMm, 45);
    EXPECT_EQ(back.elements.at(0).exposureClass, "XC4, XF1");
    EXPECT_EQ(back.elements.at(1).coverMm, 25);  // the slab in error keeps its type's value
    // The beam row gives spone 8, so both the cover at the main bars and the cover at the links
    // are written, each 35 mm.
    EXPECT_EQ(back.elements.at(2).coverAtMainBarsMm, 35);
    EXPECT_EQ(back.elements.at(2).coverAtLinksMm, 35);
    EXPECT_EQ(back.elements.at(2).exposureClass, "XC3");
    EXPECT_EQ(back.elements.at(3).coverAtMainBarsMm, 40);  // no ifc_guid: untouched
}

TEST(IfcRun, WritesNoModelOverAnotherFileOrFromABadModel) {
    const test_support::TempFolder folder("vs-cli-ifc");
    test_support::WriteBytes(
        folder / "t.csv",
        "oznaka;ifc_guid;razredi;promjer\r\nZid;1Wz3n8Yc5Dhv2kfPGAbS01;XC1;16\r\n");
    const std::string model = Bytes(kData / "zgrada-ifc4.ifc");
    test_support::WriteBytes(folder / "m.ifc", model);
    // los.ifc is the first half of a good model, so it stops inside a record.
    test_support::WriteBytes(folder / "los.ifc", model.substr(0, model.size() / 2));
    test_support::WriteBytes(folder / "postoji.ifc", "staro");
    struct Case {
        std::string model;
        std::string out;
        int status;
        std::string err;
    };
    // An output path equal to the input model is refused with 1. An existing output file without
    // --overwrite is refused with 2. A truncated model is refused with 1. Each run also asks for
    // --results r.csv.
    const Case cases[] = {
        {"m.ifc", "m.ifc", 1, "IFC model se ne upisuje preko ulaznog modela: "},
        {"m.ifc", "postoji.ifc", 2,
         "IFC model već postoji: " + (folder / "postoji.ifc").string() + " (opcija --ifc-out)"},
        {"los.ifc", "novi.ifc", 1,
         "IFC model " + (folder / "los.ifc").string() + ": IFC model je prekinut"},
    };
    for (const Case& c : cases) {
        const auto run =
            RunProgram(kCli, {"--table", (folder / "t.csv").string(), "--ifc",
                              (folder / c.model).string(), "--ifc-out", (folder / c.out).string(),
                              "--results", (folder / "r.csv").string()});
        EXPECT_EQ(run.status, c.status) << c.out;
        // Only a substring is checked, since these messages may carry more text before or after.
        EXPECT_THAT(run.err, HasSubstr(c.err));
    }
    // Not even --overwrite puts the copy over the model itself.
    const auto overInput = RunProgram(
        kCli, {"--table", (folder / "t.csv").string(), "--ifc", (folder / "m.ifc").string(),
               "--ifc-out", (folder / "m.ifc").string(), "--overwrite"});
    EXPECT_EQ(overInput.status, 1);
    // The folder listing holds neither r.csv nor novi.ifc, so none of the refused runs wrote any
    // output. m.ifc keeps its bytes.
    EXPECT_EQ(Files(folder.Path()),
              (std::vector<std::string>{"los.ifc", "m.ifc", "postoji.ifc", "t.csv"}));
    EXPECT_EQ(Bytes(folder / "m.ifc"), model);
}

}  // namespace
