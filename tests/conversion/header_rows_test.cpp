// Header rows that repeat on every page: found in the RTF, marked in the DOCX body, and the
// mark written into a DOCX that LibreOffice made from tests/conversion/data/tablice.rtf.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "conversion/docx_header_rows.h"
#include "conversion/header_rows.h"
#include "tests/support/test_files.h"

namespace {

namespace fs = std::filesystem;
using Counts = std::vector<std::size_t>;

// The fixture files live in the source tree named by VS_SOURCE_DIR, so the tests read them
// wherever the build runs.
const fs::path kData = fs::path(VS_SOURCE_DIR) / "tests/conversion/data";

// One count per table in document order; name becomes the test's name through the lambda at the
// end of the instantiation, so each name must be unique and usable as an identifier.
struct RtfCase {
    const char* name;
    std::string rtf;
    Counts expected;
};

// Opens the outer RTF group and never closes it, so every case appends its own closing brace.
const std::string kStart = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}";
// A one-cell row carrying \trhdr, the mark of a row that repeats on each page; kRow is the same
// row without it.
const std::string kHeader = "\\trowd\\trhdr\\cellx100\\pard\\intbl A\\cell\\row\r\n";
const std::string kRow = "\\trowd\\cellx100\\pard\\intbl b\\cell\\row\r\n";
// A paragraph without \intbl, so it ends the table before it: in TablesApart the rows split as
// kRow | kHeader kRow | kRow, giving counts {0, 1, 0}.
const std::string kBreak = "\\pard\\sa120\\par\r\n";

class RtfHeaderRowsTest : public testing::TestWithParam<RtfCase> {};

// A table's count is the run of marked rows from its first row, so a mark below an unmarked row
// adds nothing and a table without marks still gives 0.
TEST_P(RtfHeaderRowsTest, CountsTheLeadingMarkedRowsOfEachTable) {
    EXPECT_EQ(conversion::RtfHeaderRows(GetParam().rtf), GetParam().expected);
}

// In EscapedWordsAreText the doubled backslashes reach the RTF as "\\trowd" and "\\trhdr", an
// escaped backslash followed by text, so only kHeader opens a table; the {\*\generator} group is
// skipped whole; input without the RTF start gives no tables at all.
INSTANTIATE_TEST_SUITE_P(
    Cases, RtfHeaderRowsTest,
    testing::Values(RtfCase{"NoTable", kStart + "\\pard Tekst\\par}", {}},
                    RtfCase{"OneMarkedRow", kStart + kHeader + kRow + kRow + "}", {1}},
                    RtfCase{"TwoMarkedRows", kStart + kHeader + kHeader + kRow + "}", {2}},
                    // A marked row below an unmarked one does not repeat.
                    RtfCase{"MarkAfterABodyRow", kStart + kRow + kHeader + "}", {0}},
                    RtfCase{"TablesApart",
                            kStart + kRow + kBreak + kHeader + kRow + kBreak + kRow + "}",
                            {0, 1, 0}},
                    // The summary's page numbers: a paragraph in the footer does not end a table.
                    RtfCase{"FooterSkipped",
                            kStart + kHeader + "{\\footer\\pard\\qc Stranica\\par}" + kRow + "}",
                            {1}},
                    RtfCase{"EscapedWordsAreText",
                            kStart + "\\pard \\\\trowd\\\\trhdr \\{\\par" + kHeader + "}",
                            {1}},
                    RtfCase{"IgnorableGroupSkipped",
                            kStart + "{\\*\\generator \\trowd\\row}" + kHeader + "}",
                            {1}},
                    RtfCase{"NotRtf", "\\trowd\\trhdr\\row", {}}),
    [](const testing::TestParamInfo<RtfCase>& c) { return std::string(c.param.name); });

// True only if some count is nonzero; an empty list, from a document without tables, is false.
TEST(HasHeaderRows, TrueWhenAnyTableHasOne) {
    EXPECT_FALSE(conversion::HasHeaderRows({}));
    EXPECT_FALSE(conversion::HasHeaderRows({0, 0}));
    EXPECT_TRUE(conversion::HasHeaderRows({0, 2}));
}

// body is the whole document.xml text; headerRows holds one count per top-level table.
struct XmlCase {
    const char* name;
    std::string body;
    Counts headerRows;
    std::string expected;  // empty: nothing can be marked
};

// Wraps the tables in the document and body elements so each case spells out only its tables.
std::string Body(const std::string& tables) {
    return "<?xml version=\"1.0\"?><w:document><w:body>" + tables + "</w:body></w:document>";
}

// The properties element a row gets when it had none, an empty one or a self-closing one.
const std::string kMarked = "<w:trPr><w:tblHeader/></w:trPr>";

class MarkHeaderRowsTest : public testing::TestWithParam<XmlCase> {};

// The result is empty when the counts cannot be matched to the tables or the XML cannot be read,
// and the text with the marks otherwise.
TEST_P(MarkHeaderRowsTest, MarksTheCountedRows) {
    const auto marked = conversion::MarkHeaderRows(GetParam().body, GetParam().headerRows);
    if (GetParam().expected.empty()) {
        EXPECT_EQ(marked, std::nullopt);
    } else {
        // ASSERT stops the test here, so the dereference below never meets an empty result.
        ASSERT_NE(marked, std::nullopt);
        EXPECT_EQ(*marked, GetParam().expected);
    }
}

// Existing properties are kept and the mark is put first among them; a ">" inside a quoted
// attribute does not end the row's tag; the mark goes after any tblPrEx; tables nested in cells
// are neither counted nor marked; the number of counts must equal the number of top-level tables.
INSTANTIATE_TEST_SUITE_P(
    Cases, MarkHeaderRowsTest,
    testing::Values(
        XmlCase{"EmptyPropertiesFilled",
                Body("<w:tbl><w:tblPr/><w:tr><w:trPr></w:trPr><w:tc/></w:tr>"
                     "<w:tr><w:trPr></w:trPr><w:tc/></w:tr></w:tbl>"),
                {1},
                Body("<w:tbl><w:tblPr/><w:tr>" + kMarked +
                     "<w:tc/></w:tr><w:tr><w:trPr></w:trPr><w:tc/></w:tr></w:tbl>")},
        XmlCase{"PropertiesKept",
                Body("<w:tbl><w:tr w:rsid=\"a>b\"><w:trPr><w:cantSplit/></w:trPr></w:tr></w:tbl>"),
                {1},
                Body("<w:tbl><w:tr w:rsid=\"a>b\"><w:trPr><w:tblHeader/><w:cantSplit/></w:trPr>"
                     "</w:tr></w:tbl>")},
        XmlCase{"SelfClosingAndMissingProperties",
                Body("<w:tbl><w:tr><w:trPr/><w:tc/></w:tr><w:tr><w:tc/></w:tr></w:tbl>"),
                {2},
                Body("<w:tbl><w:tr>" + kMarked + "<w:tc/></w:tr><w:tr>" + kMarked +
                     "<w:tc/></w:tr></w:tbl>")},
        XmlCase{"AfterTheRowExceptions",
                Body("<w:tbl><w:tr><w:tblPrEx><w:jc/></w:tblPrEx><w:tc/></w:tr></w:tbl>"),
                {1},
                Body("<w:tbl><w:tr><w:tblPrEx><w:jc/></w:tblPrEx>" + kMarked +
                     "<w:tc/></w:tr></w:tbl>")},
        XmlCase{"AlreadyMarked",
                Body("<w:tbl><w:tr>" + kMarked + "</w:tr></w:tbl>"),
                {1},
                Body("<w:tbl><w:tr>" + kMarked + "</w:tr></w:tbl>")},
        XmlCase{"NestedTableLeftAlone",
                Body("<w:tbl><w:tr><w:tc><w:tbl><w:tr><w:tc/></w:tr></w:tbl></w:tc></w:tr>"
                     "</w:tbl><w:tbl><w:tr><w:tc/></w:tr></w:tbl>"),
                {0, 1},
                Body("<w:tbl><w:tr><w:tc><w:tbl><w:tr><w:tc/></w:tr></w:tbl></w:tc></w:tr>"
                     "</w:tbl><w:tbl><w:tr>" +
                     kMarked + "<w:tc/></w:tr></w:tbl>")},
        XmlCase{"NestedRowsAreNotTheOuterTablesRows",
                Body("<w:tbl><w:tr><w:tc><w:tbl><w:tr><w:tc/></w:tr></w:tbl></w:tc></w:tr>"
                     "<w:tr><w:tc/></w:tr><w:tr><w:tc/></w:tr></w:tbl>"),
                {2},
                Body("<w:tbl><w:tr>" + kMarked +
                     "<w:tc><w:tbl><w:tr><w:tc/></w:tr></w:tbl></w:tc></w:tr><w:tr>" + kMarked +
                     "<w:tc/></w:tr><w:tr><w:tc/></w:tr></w:tbl>")},
        XmlCase{"FewerTablesThanCounted", Body("<w:tbl><w:tr/></w:tbl>"), {1, 1}, ""},
        XmlCase{"MoreTablesThanCounted", Body("<w:tbl></w:tbl><w:tbl></w:tbl>"), {1}, ""},
        XmlCase{"UnclosedTag", Body("<w:tbl><w:tr"), {1}, ""}),
    [](const testing::TestParamInfo<XmlCase>& c) { return std::string(c.param.name); });

// What the shell command writes to its standard output.
std::string CommandOutput(const std::string& command) {
    // Stays empty when the pipe cannot be opened, so the comparisons fail instead of the test
    // crashing.
    std::string out;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        // Reads 4096-byte chunks until fread gives 0; pclose then waits for the command to end,
        // and its exit status is not looked at.
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
            out.append(buffer, n);
        }
        ::pclose(pipe);
    }
    return out;
}

// One member of a ZIP archive, read with unzip.
std::string ZipMember(const fs::path& archive, const char* member) {
    // Only standard output is captured, so the result holds nothing but the member's bytes.
    return CommandOutput("unzip -p '" + archive.string() + "' '" + member + "'");
}

// The names of the archive's members in their order, then the zip reader's own integrity test
// (every member inflated and checked against its CRC).
std::string ZipListingAndTest(const fs::path& archive) {
    return CommandOutput("unzip -Z1 '" + archive.string() + "' && unzip -tqq '" + archive.string() +
                         "' && echo ok");
}

// The search resumes one character after each match, so overlapping matches count: "aaa" holds
// "aa" twice.
std::size_t Count(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) {
        ++n;
    }
    return n;
}

// Each test works on its own copy in a fresh folder, so the checked-in archive is never changed.
class DocxHeaderRowsTest : public testing::Test {
protected:
    void SetUp() override {
        test_support::WriteBytes(docx_, test_support::Bytes(kData / "tablice.docx"));
    }
    // Declared before docx_, which is built from it; members are initialized in declaration order.
    test_support::TempFolder folder_{"vs-docx-header"};
    const fs::path docx_ = folder_ / "tablice.docx";
};

// The fixture's RTF marks the first row of its first table; LibreOffice dropped the mark.
TEST_F(DocxHeaderRowsTest, TheRowsTheRtfMarksAreMarkedAndTheRestIsKept) {
    const Counts rows = conversion::RtfHeaderRows(test_support::Bytes(kData / "tablice.rtf"));
    ASSERT_EQ(rows, (Counts{1, 0}));
    // Precondition: the copy has no mark yet, so the single mark counted after the call is the one
    // added.
    ASSERT_EQ(Count(ZipMember(docx_, "word/document.xml"), "<w:tblHeader/>"), 0u);

    ASSERT_TRUE(conversion::MarkDocxHeaderRows(docx_, rows));
    const std::string body = ZipMember(docx_, "word/document.xml");
    EXPECT_EQ(Count(body, "<w:tblHeader/>"), 1u);
    // The mark lies after the first row's opening tag and before the text "Parametar", which
    // places it in that first row.
    const auto header = body.find("<w:tblHeader/>");
    EXPECT_LT(header, body.find("Parametar"));
    EXPECT_LT(body.find("<w:tr>"), header);
    // Byte-equal members show that only the body was rewritten.
    EXPECT_EQ(ZipMember(docx_, "[Content_Types].xml"),
              ZipMember(kData / "tablice.docx", "[Content_Types].xml"));
    EXPECT_EQ(ZipMember(docx_, "word/styles.xml"),
              ZipMember(kData / "tablice.docx", "word/styles.xml"));
    // The untouched fixture must pass the zip test itself, or comparing against it would prove
    // nothing.
    const std::string listing = ZipListingAndTest(kData / "tablice.docx");
    ASSERT_TRUE(listing.ends_with("\nok\n")) << listing;
    EXPECT_EQ(ZipListingAndTest(docx_), listing) << "every member kept, in its order, intact";
    // Exactly one entry: the rewrite leaves no temporary file beside the document.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_.Path()), fs::directory_iterator()), 1)
        << "nothing but the document in its folder";
}

TEST_F(DocxHeaderRowsTest, UnmatchedTablesAndOtherFilesAreLeftAsTheyWere) {
    const std::string before = test_support::Bytes(docx_);
    // One count against the fixture's two tables is a mismatch: false, and not a byte written.
    EXPECT_FALSE(conversion::MarkDocxHeaderRows(docx_, {1}));
    EXPECT_EQ(test_support::Bytes(docx_), before);

    // Half the archive, so its end is missing.
    const std::string cut = before.substr(0, before.size() / 2);
    test_support::WriteBytes(docx_, cut);
    EXPECT_FALSE(conversion::MarkDocxHeaderRows(docx_, {1, 0})) << "a cut-off archive";
    EXPECT_EQ(test_support::Bytes(docx_), cut);

    const fs::path rtf = folder_ / "tablice.rtf";
    test_support::WriteBytes(rtf, "{\\rtf1 not a zip}");
    EXPECT_FALSE(conversion::MarkDocxHeaderRows(rtf, {1}));
    EXPECT_EQ(test_support::Bytes(rtf), "{\\rtf1 not a zip}");
    // A missing file gives false and is not created.
    EXPECT_FALSE(conversion::MarkDocxHeaderRows(folder_ / "nema.docx", {1}));
    EXPECT_FALSE(fs::exists(folder_ / "nema.docx"));

    // A whole archive without a body: nothing to mark, not a byte changed.
    test_support::WriteBytes(docx_, test_support::Bytes(kData / "tablice.docx"));
    // zip -qd deletes the body member in place; "ok" confirms the deletion worked before the call
    // is tried.
    ASSERT_EQ(CommandOutput("zip -qd '" + docx_.string() + "' word/document.xml && echo ok"),
              "ok\n");
    const std::string bodiless = test_support::Bytes(docx_);
    // The counts match the fixture's two tables, so the only reason left to refuse is the missing
    // body.
    EXPECT_FALSE(conversion::MarkDocxHeaderRows(docx_, {1, 0})) << "an archive without a body";
    EXPECT_EQ(test_support::Bytes(docx_), bodiless);
}

}  // namespace
