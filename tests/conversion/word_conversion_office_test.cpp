// The conversion end to end: the real LibreOffice behind "Word.Application".

#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "automation/automation.h"
#include "conversion/word_conversion.h"
#include "office/word_server.h"

namespace {

namespace fs = std::filesystem;

// A one-line report in Windows-1250, as the report writer makes them: "č" is \'e8, "š" \'9a.
constexpr const char* kRtf =
    "{\\rtf1\\ansi\\ansicpg1250\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset238 Arial;}}\r\n"
    "\\f0\\fs24 Prora\\'e8un za\\'9atitnog sloja betona\\par\r\n"
    "}\r\n";
// The line in kRtf decoded from Windows-1250; finding it in the DOCX body shows the conversion
// read the code page.
constexpr const char* kTitleUtf8 = "Proračun zaštitnog sloja betona";

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// One member of a ZIP archive, read with unzip.
std::string ZipMember(const fs::path& archive, const char* member) {
    // Waits up to 30 seconds; the output is read only after that.
    QProcess unzip;
    unzip.start("unzip", {"-p", QString::fromStdString(archive.string()), member});
    unzip.waitForFinished(30000);
    return unzip.readAllStandardOutput().toStdString();
}

class OfficeConversionTest : public ::testing::Test {
protected:
    // ASSERT in SetUp stops the test before the body runs; the source name holds "š" and the
    // "_privremeno" ending the export path gives its temporary RTF.
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        root_ = fs::path(dir_.path().toStdString());
        source_ = root_ / "Izvještaj_privremeno.rtf";
        std::ofstream(source_, std::ios::binary) << kRtf;
        office::RegisterOfficeServer();
    }
    // Undoes the registration SetUp made, so each test starts with its own server.
    void TearDown() override { automation::UnregisterServer("Word.Application"); }

    QTemporaryDir dir_;
    fs::path root_;
    fs::path source_;
};

// The target already holds other text, so a leading "PK", the zip signature, shows it was
// replaced.
TEST_F(OfficeConversionTest, DocxHoldsTheCroatianTextAndReplacesAnOlderFile) {
    const fs::path target = root_ / "Izvještaj betona.docx";
    std::ofstream(target, std::ios::binary) << "an older document";

    ASSERT_TRUE(conversion::ConvertWithWord(source_, target, automation::kSaveFormatDocx));
    EXPECT_EQ(ReadAll(target).substr(0, 2), "PK");
    EXPECT_NE(ZipMember(target, "word/document.xml").find(kTitleUtf8), std::string::npos);
    EXPECT_EQ(ReadAll(source_), kRtf) << "the source is the caller's";
}

// Twice in one process: the second run reuses the private profile.
TEST_F(OfficeConversionTest, DocBeginsWithTheCompoundFileSignature) {
    // The signature every compound-file document starts with.
    const std::string signature = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";
    for (const char* name : {"prvi.doc", "drugi.doc"}) {
        ASSERT_TRUE(conversion::ConvertWithWord(source_, root_ / name, automation::kSaveFormatDoc));
        EXPECT_EQ(ReadAll(root_ / name).substr(0, 8), signature) << name;
    }
}

// Neither failure leaves a target behind.
TEST_F(OfficeConversionTest, UnknownFormatAndMissingSourceGiveFalse) {
    EXPECT_FALSE(conversion::ConvertWithWord(source_, root_ / "a.docx", 16));
    EXPECT_FALSE(conversion::ConvertWithWord(root_ / "nema.rtf", root_ / "b.docx", 12));
    EXPECT_FALSE(fs::exists(root_ / "a.docx"));
    EXPECT_FALSE(fs::exists(root_ / "b.docx"));
}

// The office is not asked to create the missing folder; the call just gives false.
TEST_F(OfficeConversionTest, TargetInAMissingFolderGivesFalse) {
    EXPECT_FALSE(conversion::ConvertWithWord(source_, root_ / "nema" / "c.docx", 12));
}

}  // namespace
