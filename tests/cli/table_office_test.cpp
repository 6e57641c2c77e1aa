// The summary report as DOCX and PDF through the real office suite, read back as text: the
// DOCX by LibreOffice itself, the PDF by pdftotext.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "run_program.h"
#include "tests/support/test_files.h"

namespace fs = std::filesystem;

namespace {

using test_support::Bytes;
using testing::HasSubstr;
using testing_support::RunProgram;

const std::string kCli = VS_BINARY_DIR "/bin/valdorin-sloj-cli";
const fs::path kSample = VS_SOURCE_DIR "/resources/primjer-zgrada.csv";

class TableOfficeTest : public testing::Test {
protected:
    test_support::TempFolder folder_{"vs-cli-table-office"};
    const fs::path dir_ = folder_.Path();
};

void ExpectSummaryText(const std::string& text) {
    EXPECT_THAT(text, HasSubstr("Zbirni proračun zaštitnog sloja betona"));
    EXPECT_THAT(text, HasSubstr("Projekt: Stambena zgrada s podzemnom garažom, Zagreb"));
    EXPECT_THAT(text, HasSubstr("Autor: Ana Anić"));
    EXPECT_THAT(text, HasSubstr("Datum izrade: 17.12.2026."));
    // Names and class lists may wrap inside the narrow columns of the table.
    EXPECT_THAT(text, HasSubstr("B-1 Balkonska"));
    EXPECT_THAT(text, HasSubstr("XC4,"));
    EXPECT_THAT(text, HasSubstr("Uvjeti"));
    EXPECT_THAT(text, HasSubstr("C35/45"));
}

TEST_F(TableOfficeTest, DocxSummaryReadsBackInLibreOffice) {
    const fs::path docx = dir_ / "zbirni.docx";
    auto run = RunProgram(kCli, {"--table", kSample.string(), "--summary", docx.string(),
                                 "--author", "Ana Anić", "--date", "17.12.2026."});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    ASSERT_EQ(Bytes(docx).substr(0, 2), "PK");
    run = RunProgram("/usr/bin/env",
                     {"soffice", "--headless",
                      "-env:UserInstallation=file://" + (dir_ / "p").string(), "--convert-to",
                      "txt:Text (encoded):UTF8", "--outdir", (dir_ / "t").string(), docx.string()});
    ASSERT_EQ(run.status, 0) << run.err;
    ExpectSummaryText(Bytes(dir_ / "t" / "zbirni.txt"));
}

TEST_F(TableOfficeTest, PdfSummaryHoldsTheTable) {
    const fs::path pdf = dir_ / "zbirni.pdf";
    auto run = RunProgram(kCli, {"--table", kSample.string(), "--summary", pdf.string(), "--author",
                                 "Ana Anić", "--date", "17.12.2026."});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    ASSERT_EQ(Bytes(pdf).substr(0, 5), "%PDF-");
    run = RunProgram("/usr/bin/env", {"pdftotext", "-layout", pdf.string(), "-"});
    ASSERT_EQ(run.status, 0) << run.err;
    ExpectSummaryText(run.out);
}

}  // namespace
