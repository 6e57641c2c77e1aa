// The summary report as DOCX and PDF through the real office suite, read back as text: the
// DOCX by LibreOffice itself, the PDF by pdftotext. A summary of several pages repeats its
// header row at the top of each.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "run_program.h"
#include "tests/support/test_files.h"

namespace fs = std::filesystem;

namespace {

using test_support::Bytes;
using testing::HasSubstr;
using testing_support::RunProgram;

// Every test runs the built program through RunProgram; the office conversions go through
// /usr/bin/env so soffice, pdftotext and unzip are found on PATH.
const std::string kCli = VS_BINARY_DIR "/bin/valdorin-sloj-cli";
const fs::path kSample = VS_SOURCE_DIR "/resources/primjer-zgrada.csv";

// folder_ comes before dir_ because dir_ is initialised from folder_.Path(), and members are
// initialised in declaration order.
class TableOfficeTest : public testing::Test {
protected:
    test_support::TempFolder folder_{"vs-cli-table-office"};
    const fs::path dir_ = folder_.Path();
};

// Shared by the DOCX and PDF tests. Only substrings are checked, because the two converters lay
// out lines and columns differently.
void ExpectSummaryText(const std::string& text) {
    EXPECT_THAT(text, HasSubstr("Zbirni proračun zaštitnog sloja betona"));
    EXPECT_THAT(text, HasSubstr("Projekt: Stambena zgrada s podzemnom garažom, Zagreb"));
    EXPECT_THAT(text, HasSubstr("Autor: Ana Anić"));
    EXPECT_THAT(text, HasSubstr("Datum izrade: 17.12.2026."));
    // Names and class lists may wrap inside the narrow columns of the table.
    EXPECT_THAT(text, HasSubstr("B-1 Balkonska"));
    // Only the first class and its comma are checked, because the rest of the list can fall onto
    // the next line.
    EXPECT_THAT(text, HasSubstr("XC4,"));
    EXPECT_THAT(text, HasSubstr("Uvjeti"));
    EXPECT_THAT(text, HasSubstr("C35/45"));
}

// The DOCX is turned into UTF-8 text by headless LibreOffice. Its profile is placed in the test
// folder, so no profile outside that folder is used.
TEST_F(TableOfficeTest, DocxSummaryReadsBackInLibreOffice) {
    const fs::path docx = dir_ / "zbirni.docx";
    auto run = RunProgram(kCli, {"--table", kSample.string(), "--summary", docx.string(),
                                 "--author", "Ana Anić", "--date", "17.12.2026."});
    ASSERT_EQ(run.status, 0) << run.err;
    // An empty stderr shows that writing the DOCX raised no warning.
    EXPECT_EQ(run.err, "");
    // A DOCX is a ZIP package; the check stops early if something else was written.
    ASSERT_EQ(Bytes(docx).substr(0, 2), "PK");
    run = RunProgram("/usr/bin/env",
                     {"soffice", "--headless",
                      "-env:UserInstallation=file://" + (dir_ / "p").string(), "--convert-to",
                      "txt:Text (encoded):UTF8", "--outdir", (dir_ / "t").string(), docx.string()});
    ASSERT_EQ(run.status, 0) << run.err;
    // LibreOffice names its output after the input, with the new extension, inside --outdir.
    ExpectSummaryText(Bytes(dir_ / "t" / "zbirni.txt"));
}

TEST_F(TableOfficeTest, PdfSummaryHoldsTheTable) {
    const fs::path pdf = dir_ / "zbirni.pdf";
    auto run = RunProgram(kCli, {"--table", kSample.string(), "--summary", pdf.string(), "--author",
                                 "Ana Anić", "--date", "17.12.2026."});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    ASSERT_EQ(Bytes(pdf).substr(0, 5), "%PDF-");
    // -layout keeps table columns side by side, and "-" sends the text to stdout.
    run = RunProgram("/usr/bin/env", {"pdftotext", "-layout", pdf.string(), "-"});
    ASSERT_EQ(run.status, 0) << run.err;
    ExpectSummaryText(run.out);
}

// A building of several pages: the sample's members six times over, each name prefixed.
fs::path LongTable(const fs::path& dir) {
    std::istringstream sample(Bytes(kSample));
    std::string table;
    std::string line;
    for (int i = 0; i < 2 && std::getline(sample, line); ++i) {
        table += line + "\n";  // the project line and the column names
    }
    std::string members;
    while (std::getline(sample, line)) {
        members += line + "\n";
    }
    for (int copy = 1; copy <= 6; ++copy) {
        std::istringstream rows(members);
        while (std::getline(rows, line)) {
            table += "K" + std::to_string(copy) + "-" + line + "\n";
        }
    }
    const fs::path file = dir / "dugi.csv";
    test_support::WriteBytes(file, table);
    return file;
}

// The search resumes one character after each hit, so overlapping matches count: "aa" in "aaa"
// gives 2.
std::size_t Count(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) {
        ++n;
    }
    return n;
}

// Both formats come from the same table; the DOCX markup and the PDF's second page are then
// inspected.
TEST_F(TableOfficeTest, LongSummaryRepeatsItsHeaderRowOnEveryPage) {
    const fs::path table = LongTable(dir_);
    const fs::path docx = dir_ / "dugi.docx";
    const fs::path pdf = dir_ / "dugi.pdf";
    for (const fs::path& out : {docx, pdf}) {
        const auto run = RunProgram(
            kCli, {"--table", table.string(), "--summary", out.string(), "--date", "17.12.2026."});
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, "");
    }

    auto run = RunProgram("/usr/bin/env", {"unzip", "-p", docx.string(), "word/document.xml"});
    ASSERT_EQ(run.status, 0) << run.err;
    // The 84 rows fit in one table, so exactly one row carries the repeat-header flag.
    EXPECT_EQ(Count(run.out, "<w:tblHeader/>"), 1u) << "the header row alone";
    const std::string firstRow = "<w:tr><w:trPr><w:tblHeader/>";
    // The first table row in the document is the flagged one.
    EXPECT_EQ(run.out.find(firstRow), run.out.find("<w:tr>"));
    // The flagged row starts before the first abbreviated column heading, so the headings sit in
    // that row.
    EXPECT_LT(run.out.find(firstRow), run.out.find("Mjerod."));

    // -f 2 -l 2 extracts page 2 alone, so the column headings found there come from the repeated
    // header.
    run = RunProgram("/usr/bin/env", {"pdftotext", "-f", "2", "-l", "2", pdf.string(), "-"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_THAT(run.out, HasSubstr("Stranica 2 od"));
    EXPECT_THAT(run.out, HasSubstr("Oznaka"));
    EXPECT_THAT(run.out, HasSubstr("Mjerod."));
    EXPECT_THAT(run.out, HasSubstr("Uvjeti"));

    // directory_iterator gives no set order, so the names are sorted before they are compared.
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(dir_)) {
        left.push_back(entry.path().filename().string());
    }
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"dugi.csv", "dugi.docx", "dugi.pdf"}))
        << "no temporary RTF or DOCX left beside the documents";
}

// A summary of more than a hundred members is written as tables of a hundred: each table's
// header row is marked in the DOCX, and every page of the PDF shows the header and its number.
TEST_F(TableOfficeTest, SummaryOfManyMembersKeepsItsHeaderOnEveryPage) {
    // 250 members in tables of a hundred make tables of 100, 100 and 50, hence three header flags
    // below.
    std::string table = "oznaka;razredi;promjer\n";
    for (int i = 1; i <= 250; ++i) {
        table += "E-" + std::to_string(i) + ";XC1;16\n";
    }
    test_support::WriteBytes(dir_ / "mnogo.csv", table);
    const fs::path docx = dir_ / "mnogo.docx";
    const fs::path pdf = dir_ / "mnogo.pdf";
    for (const fs::path& out : {docx, pdf}) {
        const auto run = RunProgram(kCli, {"--table", (dir_ / "mnogo.csv").string(), "--summary",
                                           out.string(), "--date", "17.12.2026."});
        ASSERT_EQ(run.status, 0) << run.err;
    }
    auto run = RunProgram("/usr/bin/env", {"unzip", "-p", docx.string(), "word/document.xml"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(Count(run.out, "<w:tblHeader/>"), 3u);

    run = RunProgram("/usr/bin/env", {"pdftotext", pdf.string(), "-"});
    ASSERT_EQ(run.status, 0) << run.err;
    std::vector<std::string> pages;
    std::istringstream text(run.out);
    // Without -layout, pdftotext still ends each page with a form feed, so splitting on it yields
    // one string per page.
    for (std::string page; std::getline(text, page, '\f');) {
        pages.push_back(page);
    }
    // The text after the last form feed holds only spaces and newlines and is no page.
    if (!pages.empty() && pages.back().find_first_not_of(" \n") == std::string::npos) {
        pages.pop_back();  // what follows the last page's form feed
    }
    // At least three pages are needed for the per-page checks to cover page breaks.
    ASSERT_GE(pages.size(), 3u);
    for (std::size_t i = 0; i < pages.size(); ++i) {
        EXPECT_THAT(pages[i], HasSubstr("Mjerod.")) << "page " << i + 1;
        // Page i of the vector must carry its own number, counted from 1.
        EXPECT_THAT(pages[i], HasSubstr("Stranica " + std::to_string(i + 1) + " od"));
    }
    // The last member appears, so no row was dropped between tables.
    EXPECT_THAT(run.out, HasSubstr("E-250"));
}

}  // namespace
