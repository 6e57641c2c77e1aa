#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>

#include <filesystem>
#include <string>

#include "project/csv.h"
#include "project/table_io.h"
#include "project/workbook_reader.h"
#include "project/zip_sizes.h"
#include "tests/support/test_files.h"
#include "text/file_io.h"
#include "text/literal.h"

namespace {

using namespace text::literals;
namespace fs = std::filesystem;

const fs::path kData = fs::path(VS_SOURCE_DIR) / "tests/project/data/workbooks";

// The fixtures were saved by LibreOffice from the same table (make-workbooks.sh): a formula
// cell, number and text cells, empty cells and rows, a header with diacritics, project rows.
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
    EXPECT_EQ(book.project.projekt, "Stambena zgrada Trešnjevka"_w);
    EXPECT_EQ(book.project.autor, "Ivana Đurić"_w);
    EXPECT_EQ(m[0].oznaka, "Temeljna ploča"_w);
    EXPECT_EQ(m[0].promjer, "16");
    EXPECT_EQ(m[0].temelj, "tlo");
    EXPECT_EQ(m[1].oznaka, "Greda „G-1“"_w);
    EXPECT_EQ(m[1].odstupanje, "10.5");
    EXPECT_EQ(m[1].vijek100, "da");
    EXPECT_EQ(m[2].promjer, "14");
    EXPECT_EQ(m[2].smanjenje, "1");
    EXPECT_EQ(m[3].oznaka, "Žardinijera"_w);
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

INSTANTIATE_TEST_SUITE_P(Formats, SavedWorkbook, testing::Values("tablica.xlsx", "tablica.ods"));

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
                    Refused{"nepoznati-stil.ods", "nije radna knjiga"},
                    Refused{"nepoznati-stil-stupca.ods", "nije radna knjiga"},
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
