#include <gtest/gtest.h>
#include <xlsxwriter.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "project/csv.h"
#include "project/member.h"
#include "project/number_format.h"
#include "project/results_table.h"
#include "project/table_io.h"
#include "project/workbook_reader.h"
#include "project/zip_sizes.h"
#include "tests/support/test_files.h"
#include "text/encoding.h"
#include "text/file_io.h"
#include "text/literal.h"

namespace {

using namespace text::literals;
namespace fs = std::filesystem;

const fs::path kData = fs::path(VS_SOURCE_DIR) / "tests/project/data/workbooks";

// The fixtures hold the same table: saved by LibreOffice (make-workbooks.sh), and written part
// by part as Excel and as openpyxl lay an .xlsx out (make-xlsx-by-hand.py: shared strings with a
// rich-text item; inline strings with inline runs). A formula cell (openpyxl: its value), number
// and text cells, empty cells and rows, a header with diacritics, project rows. The two .ods
// whose row or column style names another family (which once brought the parse down) read the
// same.
class SavedWorkbook : public testing::TestWithParam<const char*> {};

TEST_P(SavedWorkbook, GivesTheMembersOfTheSameTableAsCsv) {
    const auto csv = project::ReadTableRows(kData / "tablica.csv");
    const auto book = project::ReadTableRows(kData / GetParam());
    EXPECT_EQ(book.project.members, csv.project.members);
    EXPECT_EQ(book.project.projekt, csv.project.projekt);
    EXPECT_EQ(book.rows, csv.rows);
    // What the cells hold, spelled out: the formula =8*2 by its kept 16, the number 10.5 as
    // a person sees it, the text cell "14", the number 1, Croatian letters.
    const auto& m = book.project.members;
    ASSERT_EQ(m.size(), 4u);
    EXPECT_EQ(book.project.projekt, "Stambena zgrada Trešnjevka");
    EXPECT_EQ(book.project.autor, "Ivana Đurić");
    EXPECT_EQ(m[0].oznaka, "Temeljna ploča");
    EXPECT_EQ(m[0].promjer, "16");
    EXPECT_EQ(m[0].temelj, "tlo");
    EXPECT_EQ(m[1].oznaka, "Greda „G-1“");
    EXPECT_EQ(m[1].odstupanje, "10.5");
    EXPECT_EQ(m[1].vijek100, "da");
    EXPECT_EQ(m[2].promjer, "14");
    EXPECT_EQ(m[2].smanjenje, "1");
    EXPECT_EQ(m[3].oznaka, "Žardinijera");
    EXPECT_EQ(m[3].prednapeto, "ne");
    EXPECT_EQ(book.rows, (std::vector<int>{5, 6, 7, 9}));
}

TEST_P(SavedWorkbook, IsRecognisedByItsBytesUnderAnyName) {
    const std::string bytes = text::ReadFileBytes(kData / GetParam());
    const auto csv = project::ReadTableRows(kData / "tablica.csv");
    const project::Project book = project::ParseTable(bytes, false);
    EXPECT_EQ(book.members, csv.project.members);
    EXPECT_EQ(book.projekt, csv.project.projekt);
    EXPECT_EQ(book.autor, csv.project.autor);
}

INSTANTIATE_TEST_SUITE_P(Formats, SavedWorkbook,
                         testing::Values("tablica.xlsx", "tablica.ods", "tablica-excel.xlsx",
                                         "tablica-openpyxl.xlsx", "nepoznati-stil.ods",
                                         "nepoznati-stil-stupca.ods"));

// Every kind of cell a spreadsheet holds, read as the cell shows it, the same from each writer:
// LibreOffice Calc from workbooks/vrste.csv (.ods keeps the shown text, .xlsx a number format),
// Excel's and openpyxl's layouts, and libxlsxwriter (what the results table is written with).
const project::WorkbookGrid kKinds = {
    {"Datum", "12/17/26"},
    {},
    {"oznaka", "razredi", "promjer", "odstupanje", "udio", "vrijeme", "provjera", "greska",
     "zbroj"},
    {"Zid Ž-1", "XC3", "16", "10", "5.00%", "08:30:00 AM", "1", "#DIV/0!", "16"},
};

// The cells of kKinds written by libxlsxwriter: a rich string, numbers under number formats,
// formulas with their results.
std::string KindsByLibxlsxwriter(const fs::path& file) {
    lxw_workbook* book = workbook_new(file.c_str());
    lxw_worksheet* sheet = workbook_add_worksheet(book, nullptr);
    lxw_format* date = workbook_add_format(book);
    format_set_num_format(date, "mm/dd/yy");
    lxw_format* percent = workbook_add_format(book);
    format_set_num_format(percent, "0.00%");
    lxw_format* time = workbook_add_format(book);
    format_set_num_format(time, "hh:mm:ss\\ AM/PM");
    lxw_format* bold = workbook_add_format(book);
    format_set_bold(bold);
    worksheet_write_string(sheet, 0, 0, "Datum", nullptr);
    worksheet_write_number(sheet, 0, 1, 46373, date);
    for (lxw_col_t c = 0; c < kKinds[2].size(); ++c) {
        worksheet_write_string(sheet, 2, c, kKinds[2][c].c_str(), nullptr);
    }
    lxw_rich_string_tuple plain = {nullptr, const_cast<char*>("Zid ")};
    lxw_rich_string_tuple strong = {bold, const_cast<char*>("Ž-1")};
    lxw_rich_string_tuple* runs[] = {&plain, &strong, nullptr};
    worksheet_write_rich_string(sheet, 3, 0, runs, nullptr);
    worksheet_write_string(sheet, 3, 1, "XC3", nullptr);
    worksheet_write_number(sheet, 3, 2, 16, nullptr);
    worksheet_write_number(sheet, 3, 3, 10, nullptr);
    worksheet_write_number(sheet, 3, 4, 0.05, percent);
    worksheet_write_number(sheet, 3, 5, 8.5 / 24, time);
    worksheet_write_formula_num(sheet, 3, 6, "=1*(1=1)", nullptr, 1);
    worksheet_write_formula_str(sheet, 3, 7, "=1/0", nullptr, "#DIV/0!");
    worksheet_write_formula_num(sheet, 3, 8, "=8*2", nullptr, 16);
    EXPECT_EQ(workbook_close(book), LXW_NO_ERROR);
    return text::ReadFileBytes(file);
}

TEST(CellKinds, ReadAsShownFromEveryWriter) {
    for (const char* name :
         {"vrste.ods", "vrste.xlsx", "vrste-excel.xlsx", "vrste-openpyxl.xlsx"}) {
        EXPECT_EQ(project::ReadWorkbookGrid(text::ReadFileBytes(kData / name)), kKinds) << name;
    }
    test_support::TempFolder dir;
    EXPECT_EQ(project::ReadWorkbookGrid(KindsByLibxlsxwriter(dir / "vrste.xlsx")), kKinds);
}

// A grid's rows that hold something, each without the empty cells after its last filled one.
project::WorkbookGrid FilledRows(project::WorkbookGrid grid) {
    project::WorkbookGrid filled;
    for (auto& row : grid) {
        while (!row.empty() && row.back().empty()) {
            row.pop_back();
        }
        if (!row.empty()) {
            filled.push_back(std::move(row));
        }
    }
    return filled;
}

// What a CSV does not make, as LibreOffice writes it in an .ods: true/false, a currency (its
// shown text), a number with a comment (its value; the comment is no part of the cell), a
// repeated cell, merged cells, blanks and line breaks inside a text, a formula's text result;
// empty rows repeated to the sheet's end and a second sheet add nothing.
TEST(CellKinds, OdsCellsReadAsShown) {
    const project::WorkbookGrid expected = {
        {"provjereno", "da", "ne", "1.234,50 €", "16"},
        {"XC2", "XC2", "spojeno", "", "Zid  Ž-1\ndrugi red\nkraj", "XC3"},
    };
    EXPECT_EQ(project::ReadWorkbookGrid(text::ReadFileBytes(kData / "vrste-rucno.ods")), expected);
}

// The results table written as a workbook (libxlsxwriter) reads back as its CSV twin does: the
// same texts in the same cells (the CSV in UTF-8 with its byte-order mark and decimals with a
// comma for a Croatian spreadsheet, the workbook as typed; the workbook leaves a row free under
// the project rows).
TEST(CellKinds, ResultsWorkbookReadsAsItsCsv) {
    const auto table = project::ReadTableRows(kData / "tablica.csv");
    std::vector<project::MemberResult> results;
    for (const auto& member : table.project.members) {
        results.push_back(project::CalculateMember(member));
    }
    test_support::TempFolder dir;
    project::WriteResultsTable(table.project, results, dir / "rezultati.xlsx");
    project::WriteResultsTable(table.project, results, dir / "rezultati.csv");
    const auto book = project::ReadWorkbookGrid(text::ReadFileBytes(dir / "rezultati.xlsx"));
    std::string csv = text::ReadFileBytes(dir / "rezultati.csv");
    // The CSV begins with a byte-order mark for the spreadsheet; the workbook has none.
    ASSERT_EQ(csv.rfind("\xEF\xBB\xBF", 0), 0u);
    csv.erase(0, 3);
    // The CSV writes decimals with a comma for a Croatian spreadsheet; the workbook as typed.
    auto shown = book;
    for (auto& row : shown) {
        for (auto& cell : row) {
            cell = project::csv::DecimalComma(cell);
        }
    }
    ASSERT_GT(book.size(), 4u);
    EXPECT_EQ(FilledRows(shown), FilledRows(project::csv::ReadRecords(csv, ';')));
}

struct Shown {
    double value;
    const char* code;
    std::optional<std::string> text;
};

// Number format codes as .xlsx workbooks keep them: what shows more than the number is shown;
// plain number formats give nothing (the number is then read as a general cell shows it).
TEST(NumberFormat, ShowsWhatTheCellShows) {
    const Shown cases[] = {
        {46373, "dd.mm.yyyy", "17.12.2026"},
        {46373, "d. mmmm yyyy.", "17. December 2026."},
        {46373, "[$-41A]dd\\.mm\\.yyyy;@", "17.12.2026"},
        {46373, "ddd, d-mmm-yy", "Thu, 17-Dec-26"},
        {60, "yyyy-mm-dd", "1900-02-29"},
        {61, "yyyy-mm-dd", "1900-03-01"},
        {46373.75, "dd.mm.yyyy hh:mm", "17.12.2026 18:00"},
        {0.3541666666666667, "h:mm AM/PM", "8:30 AM"},
        {0.75, "hh:mm:ss\\ AM/PM", "06:00:00 PM"},
        {1.5, "[h]:mm", "36:00"},
        {0.0104166666666667, "mm:ss", "15:00"},
        {0.05, "0%", "5%"},
        {0.125, "0.0%", "12.5%"},
        {-0.05, "0.00%", "-5.00%"},
        {1234.5, "#,##0.00\\ [$€-41A]", "1,234.50 €"},
        {1234.5, "[$$-409]#,##0.00", "$1,234.50"},
        {-12, "#,##0.00\" kn\";\\-#,##0.00\" kn\"", "-12.00 kn"},
        {-12, "#,##0\" kn\";[Red]\\(#,##0\" kn\"\\)", "(12 kn)"},
        {0, "0\" kn\";-0\" kn\";\"ništa\"", "ništa"},
        {16, "General\" mm\"", "16 mm"},
        {16, "General", std::nullopt},
        {16, "0.00", std::nullopt},
        {1234.5, "#,##0.00", std::nullopt},
        {-3, "#,##0_);(#,##0)", std::nullopt},
        {16, "0.00E+00", std::nullopt},
        {-1, "dd.mm.yyyy", std::nullopt},
    };
    for (const Shown& c : cases) {
        EXPECT_EQ(project::ShownNumberText(c.value, c.code, false), c.text) << c.code;
    }
    EXPECT_EQ(project::ShownNumberText(44911, "yyyy-mm-dd", true), "2026-12-17");
    EXPECT_EQ(project::BuiltInNumberFormat(14), "dd.mm.yyyy");
    EXPECT_EQ(project::GeneralNumberText(0.1 + 0.2), "0.3");
}

TEST(SampleWorkbook, HoldsTheSampleTable) {
    const fs::path resources = fs::path(VS_SOURCE_DIR) / "resources";
    const auto csv = project::ReadTableRows(resources / "primjer-zgrada.csv");
    const auto book = project::ReadTableRows(resources / "primjer-zgrada.xlsx");
    EXPECT_EQ(book.project.members, csv.project.members);
    EXPECT_EQ(book.project.projekt, csv.project.projekt);
    EXPECT_EQ(book.rows, csv.rows);
}

struct Refused {
    const char* file;
    const char* message;
};

class RefusedWorkbook : public testing::TestWithParam<Refused> {};

// Refused with a Croatian sentence naming the file, and none of the file's bytes in it.
TEST_P(RefusedWorkbook, NamesTheFaultInCroatian) {
    try {
        project::ReadTableRows(kData / GetParam().file);
        FAIL() << "read";
    } catch (const project::TableError& e) {
        const std::string what = e.what();
        EXPECT_NE(what.find(GetParam().file), std::string::npos) << what;
        EXPECT_NE(what.find(GetParam().message), std::string::npos) << what;
        EXPECT_TRUE(project::csv::IsValidUtf8(what));
        EXPECT_EQ(what.find("PK"), std::string::npos) << what;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, RefusedWorkbook,
    testing::Values(Refused{"odrezana.xlsx", "nije radna knjiga"},
                    Refused{"prevelika.xlsx", "oštećena ili prevelika"},
                    Refused{"ponovljena.ods", "oštećena ili prevelika"},
                    Refused{"izvan-datoteke.xlsx", "nije radna knjiga"},
                    Refused{"preko-kraja.xlsx", "nije radna knjiga"},
                    Refused{"prazna.xlsx", "Tablica je prazna"},
                    Refused{"prazna.ods", "Tablica je prazna"},
                    Refused{"bez-zaglavlja.xlsx", "Nepoznat stupac „Popis elemenata"},
                    Refused{"bez-zaglavlja.ods", "Nepoznat stupac „Popis elemenata"}));

TEST(WorkbookBytes, AnythingElseIsNotAWorkbook) {
    for (const std::string& bytes :
         {std::string("PK\x03\x04 not a zip at all", 22), std::string("oznaka;razredi;promjer\n"),
          std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1 old binary", 19)}) {
        EXPECT_THROW(project::ReadWorkbookGrid(bytes), project::WorkbookError);
    }
}

// Packed data claimed past the archive's end (about 4 GB in a 6 kB file) is refused before the
// library could size a buffer by the claim.
TEST(WorkbookBytes, PackedDataClaimedPastTheEndIsNoArchive) {
    EXPECT_TRUE(project::ReadZipSizes(text::ReadFileBytes(kData / "tablica.xlsx")));
    EXPECT_FALSE(project::ReadZipSizes(text::ReadFileBytes(kData / "izvan-datoteke.xlsx")));
}

// One entry claiming 200 MiB unpacked is refused by itself, with the archive's whole claim
// still well under what all entries together may claim.
TEST(WorkbookBytes, OneEntryClaimingTwoHundredMebibytesIsRefused) {
    std::string bytes = text::ReadFileBytes(kData / "tablica.xlsx");
    const std::size_t entry = bytes.find(std::string("PK\x01\x02", 4));
    ASSERT_NE(entry, std::string::npos);
    const std::uint32_t claim = 200u << 20;
    for (std::size_t i = 0; i < 4; ++i) {
        bytes[entry + 24 + i] = static_cast<char>((claim >> (8 * i)) & 0xFF);
    }
    const auto sizes = project::ReadZipSizes(bytes);
    ASSERT_TRUE(sizes);
    ASSERT_EQ(sizes->largest, claim);
    ASSERT_LT(sizes->total, std::uint64_t{300} << 20);
    try {
        project::ReadWorkbookGrid(bytes);
        FAIL() << "read";
    } catch (const project::WorkbookError& e) {
        EXPECT_STREQ(e.what(), "Radna knjiga je oštećena ili prevelika za tablicu elemenata.");
    }
}

// A workbook unpacked and packed again by Info-ZIP's zip carries extra fields (times and owner,
// 24 bytes an entry in the central directory): it reads as before.
TEST(WorkbookBytes, WorkbookPackedAgainWithExtraFieldsReads) {
    const test_support::TempFolder folder("vs-rezipped");
    const fs::path original = kData / "tablica.xlsx";
    const std::string command = "cd '" + folder.Path().string() +
                                "' && mkdir d && cd d && unzip -q '" + original.string() +
                                "' && zip -q -r ../ponovo.xlsx . && echo ok";
    ASSERT_EQ(std::system((command + " > /dev/null").c_str()), 0) << command;
    const std::string bytes = text::ReadFileBytes(folder / "ponovo.xlsx");
    ASSERT_NE(bytes.find(std::string("PK\x01\x02", 4)), std::string::npos);
    // The first entry of the central directory has extra fields.
    const std::size_t entry = bytes.find(std::string("PK\x01\x02", 4));
    const auto extra = static_cast<unsigned char>(bytes[entry + 30]) +
                       256 * static_cast<unsigned char>(bytes[entry + 31]);
    ASSERT_EQ(extra, 24);
    ASSERT_TRUE(project::ReadZipSizes(bytes));
    const auto again = project::ReadTableRows(folder / "ponovo.xlsx");
    const auto before = project::ReadTableRows(original);
    EXPECT_EQ(again.project.members, before.project.members);
    EXPECT_EQ(again.rows, before.rows);
}

TEST(WorkbookBytes, AnOldBinaryWorkbookIsToldToBeSavedAnew) {
    try {
        project::ParseTable(std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1\0\0", 10), false);
        FAIL() << "read";
    } catch (const project::TableError& e) {
        EXPECT_STREQ(e.what(),
                     "Radna knjiga u starom obliku .xls ne može se pročitati; spremite "
                     "je kao .xlsx ili .ods.");
    }
}

TEST(WorkbookBytes, WorkbookNameWithOtherBytesIsRefused) {
    const fs::path file = fs::path(testing::TempDir()) / "tekst.xlsx";
    text::WriteFileSafely(file, "oznaka;razredi;promjer\nA;XC1;12\n");
    EXPECT_THROW(project::ReadTableRows(file), project::TableError);
    fs::remove(file);
}

}  // namespace
