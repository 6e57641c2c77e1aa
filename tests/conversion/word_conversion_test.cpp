// Word and PDF documents through "Word.Application", checked by what the user gets: the
// converted file, or the RTF kept under the fallback name with nothing else left behind. The
// server is a stand-in word processor that works on real files and can be made to fail.

#include "conversion/word_conversion.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <new>
#include <span>
#include <string>
#include <tuple>
#include <vector>

#include "automation/automation.h"
#include "automation/native_utf16.h"
#include "conversion/export_names.h"
#include "conversion/word_export.h"
#include "tests/support/test_files.h"

namespace {

namespace fs = std::filesystem;
using automation::AutomationError;
using automation::DispatchPtr;
using automation::DispId;
using automation::InvokeKind;
using automation::Variant;
using Reason = AutomationError::Reason;
using test_support::Bytes;
using test_support::Files;
using ::testing::ElementsAre;

enum class Failure { AutomationErr, UnknownName, ForeignException };

std::string FailureName(Failure f) {
    switch (f) {
        case Failure::AutomationErr:
            return "AutomationError";
        case Failure::UnknownName:
            return "UnknownName";
        case Failure::ForeignException:
            return "ForeignException";
    }
    return "?";
}

// What the stand-in office is told to do, and how many applications it started and ended.
struct Office {
    std::string failingMember;
    Failure failure = Failure::AutomationErr;
    bool documentsIsNoObject = false;  // Documents answers a number instead of an object
    std::string opened;                // the bytes of the document opened last
    int failingSaveAs = 0;             // this SaveAs call fails (1 the first), 0 none
    int savedAs = 0;
    int started = 0;
    int quit = 0;
};

fs::path PathArgument(std::span<const Variant> args, std::size_t i) {
    return automation::Utf16ToPath(args[i].Resolved().AsString());
}

// The application, its documents and a document: Open reads the RTF named, SaveAs writes
// "<save format>|<the RTF's bytes>" to the name given, Quit ends the application.
class StandInObject : public automation::Dispatch {
public:
    explicit StandInObject(Office& office) : office_(office) {}

    DispId GetIDsOfNames(std::string_view name) override {
        if (name == office_.failingMember && office_.failure == Failure::UnknownName) {
            throw AutomationError(Reason::UnknownName, "unknown");
        }
        names_.emplace_back(name);
        return static_cast<DispId>(names_.size() - 1);
    }

    Variant Invoke(DispId id, InvokeKind, std::span<const Variant> args) override {
        const std::string member = names_.at(static_cast<std::size_t>(id));
        if (member == office_.failingMember) {
            if (office_.failure == Failure::ForeignException) {
                throw std::bad_alloc();
            }
            throw AutomationError(Reason::CallFailed, "failed");
        }
        if (member == "Documents") {
            return office_.documentsIsNoObject ? Variant(std::int32_t{1}) : Child();
        }
        if (member == "Open") {
            if (!fs::is_regular_file(PathArgument(args, 0))) {
                throw AutomationError(Reason::CallFailed, "no such document");
            }
            office_.opened = Bytes(PathArgument(args, 0));
            return Child();
        }
        if (member == "SaveAs") {
            if (++office_.savedAs == office_.failingSaveAs) {
                throw AutomationError(Reason::CallFailed, "failed");
            }
            test_support::WriteBytes(
                PathArgument(args, 0),
                std::to_string(args[1].Resolved().AsInt32()) + "|" + office_.opened);
        }
        if (member == "Quit") {
            ++office_.quit;
        }
        return {};
    }

private:
    Variant Child() { return Variant(DispatchPtr(std::make_shared<StandInObject>(office_))); }

    Office& office_;
    std::vector<std::string> names_;
};

const std::string kRtf = "{\\rtf1 Zid podruma}\r\n";

class WordConversionTest : public ::testing::Test {
protected:
    void SetUp() override {
        automation::RegisterServer("Word.Application", [this] {
            ++office_.started;
            return std::make_shared<StandInObject>(office_);
        });
    }
    void TearDown() override { automation::UnregisterServer("Word.Application"); }

    // The report "Izvještaj č" (UTF-8 name) written with the save dialog's file type index.
    conversion::WordExportResult Export(int filterIndex, const std::string& name = "Izvještaj č",
                                        const std::string& rtfBytes = kRtf) {
        return conversion::WriteDocument(
            conversion::PlanExport(folder_ / name, filterIndex),
            [&rtfBytes](const fs::path& rtf) { test_support::WriteBytes(rtf, rtfBytes); });
    }

    // The RTF kept in place of the chosen format, and nothing else in the folder; the office
    // was told to quit whenever it was started.
    void ExpectKeptAsRtf(const conversion::WordExportResult& done,
                         const std::string& rtfBytes = kRtf) {
        EXPECT_FALSE(done.converted);
        EXPECT_EQ(done.file, folder_ / "Izvještaj č.rtf");
        EXPECT_EQ(Bytes(done.file), rtfBytes);
        EXPECT_THAT(Files(folder_.Path()), ElementsAre("Izvještaj č.rtf"));
        EXPECT_EQ(office_.quit, office_.started);
    }

    test_support::TempFolder folder_{"vs-word-conversion"};
    Office office_;
};

struct FormatCase {
    int filterIndex;
    const char* file;
    const char* content;
};

class ChosenFormatTest : public WordConversionTest,
                         public ::testing::WithParamInterface<FormatCase> {};

TEST_P(ChosenFormatTest, IsWrittenAndTheTemporaryRtfIsGone) {
    const conversion::WordExportResult done = Export(GetParam().filterIndex);
    EXPECT_TRUE(done.converted);
    EXPECT_EQ(done.file, folder_ / GetParam().file);
    EXPECT_EQ(Bytes(done.file), GetParam().content + kRtf);
    EXPECT_THAT(Files(folder_.Path()), ElementsAre(GetParam().file));
    EXPECT_EQ(office_.started, 1);
    EXPECT_EQ(office_.quit, 1);
}

INSTANTIATE_TEST_SUITE_P(Formats, ChosenFormatTest,
                         ::testing::Values(FormatCase{2, "Izvještaj č.docx", "12|"},
                                           FormatCase{3, "Izvještaj č.doc", "0|"},
                                           FormatCase{4, "Izvještaj č.pdf", "17|"}),
                         [](const auto& row) { return std::to_string(row.param.filterIndex); });

class FailingStepTest : public WordConversionTest,
                        public ::testing::WithParamInterface<std::tuple<const char*, Failure>> {};

// Whichever step fails, the user gets the whole RTF under the fallback name.
TEST_P(FailingStepTest, KeepsTheRtfAndLeavesNothingElse) {
    office_.failingMember = std::get<0>(GetParam());
    office_.failure = std::get<1>(GetParam());
    ExpectKeptAsRtf(Export(2));
}

INSTANTIATE_TEST_SUITE_P(
    Steps, FailingStepTest,
    ::testing::Combine(::testing::Values("Visible", "DisplayAlerts", "Documents", "Open", "SaveAs"),
                       ::testing::Values(Failure::AutomationErr, Failure::UnknownName,
                                         Failure::ForeignException)),
    [](const auto& row) {
        return std::string(std::get<0>(row.param)) + "_" + FailureName(std::get<1>(row.param));
    });

// A document that was saved but could not be closed does not count as converted: the RTF is
// kept all the same.
TEST_F(WordConversionTest, FailedCloseKeepsTheRtfToo) {
    office_.failingMember = "Close";
    const conversion::WordExportResult done = Export(2);
    EXPECT_FALSE(done.converted);
    EXPECT_EQ(Bytes(folder_ / "Izvještaj č.rtf"), kRtf);
    EXPECT_FALSE(fs::exists(folder_ / "Izvještaj č_privremeno.rtf"));
    EXPECT_EQ(office_.quit, 1);
}

TEST_F(WordConversionTest, FailingQuitChangesNothing) {
    for (const Failure failure :
         {Failure::AutomationErr, Failure::UnknownName, Failure::ForeignException}) {
        office_.failingMember = "Quit";
        office_.failure = failure;
        const conversion::WordExportResult done = Export(3);
        EXPECT_TRUE(done.converted) << FailureName(failure);
        EXPECT_THAT(Files(folder_.Path()), ElementsAre("Izvještaj č.doc"));
    }
}

TEST_F(WordConversionTest, DocumentsThatIsNoObjectKeepsTheRtf) {
    office_.documentsIsNoObject = true;
    ExpectKeptAsRtf(Export(4));
}

// No server, a server that cannot start, and an office suite that is not installed: the RTF is
// kept, and only the last is told as a missing office.
TEST_F(WordConversionTest, NoOfficeKeepsTheRtfAndTellsAMissingSuite) {
    struct Case {
        const char* name;
        std::function<DispatchPtr()> factory;  // empty: nothing registered
        bool missing;
    };
    const std::vector<Case> cases = {
        {"unregistered", {}, false},
        {"no object", [] { return DispatchPtr(); }, false},
        {"unavailable",
         []() -> DispatchPtr { throw AutomationError(Reason::ServerUnavailable, "no folder"); },
         false},
        {"not installed",
         []() -> DispatchPtr { throw AutomationError(Reason::ServerNotInstalled, "no soffice"); },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.factory) {
            automation::RegisterServer("Word.Application", c.factory);
        } else {
            automation::UnregisterServer("Word.Application");
        }
        const conversion::WordExportResult done = Export(2);
        ExpectKeptAsRtf(done);
        EXPECT_EQ(done.officeMissing, c.missing);
        fs::remove(done.file);
    }
}

// Each conversion starts its own application and ends it.
TEST_F(WordConversionTest, EachConversionStartsAndQuitsItsOwnApplication) {
    EXPECT_TRUE(Export(2).converted);
    EXPECT_TRUE(Export(4).converted);
    EXPECT_EQ(office_.started, 2);
    EXPECT_EQ(office_.quit, 2);
    EXPECT_THAT(Files(folder_.Path()), ElementsAre("Izvještaj č.docx", "Izvještaj č.pdf"));
}

// A native name that is not valid UTF-8 reaches the office and comes back byte for byte.
TEST_F(WordConversionTest, NonUtf8FileNameIsWrittenUnderThatName) {
    const conversion::WordExportResult done = Export(2,
                                                     "Izvje\x9A"
                                                     "taj");
    EXPECT_TRUE(done.converted);
    EXPECT_THAT(Files(folder_.Path()), ElementsAre("Izvje\x9A"
                                                   "taj.docx"));
    EXPECT_EQ(Bytes(done.file), "12|" + kRtf);
}

// RTF asks nothing of the office.
TEST_F(WordConversionTest, RtfIsWrittenDirectly) {
    const conversion::WordExportResult done = Export(1);
    EXPECT_TRUE(done.converted);
    EXPECT_THAT(Files(folder_.Path()), ElementsAre("Izvještaj č.rtf"));
    EXPECT_EQ(Bytes(done.file), kRtf);
    EXPECT_EQ(office_.started, 0);
}

// A report whose table repeats its header row: the stand-in's DOCX is no archive, so the mark
// cannot be given back, but the conversions it takes show in what it wrote.
const std::string kMarkedRtf =
    "{\\rtf1 \\trowd\\trhdr\\cellx100\\pard\\intbl Oznaka\\cell\\row}\r\n";

struct MarkedCase {
    int filterIndex;
    const char* file;
    const char* content;
    int conversions;
};

class MarkedHeaderTest : public WordConversionTest,
                         public ::testing::WithParamInterface<MarkedCase> {};

// A PDF is printed from the DOCX, which is gone afterwards; DOCX and DOC convert once.
TEST_P(MarkedHeaderTest, TakesTheDocxPathOnlyForPdf) {
    const conversion::WordExportResult done =
        Export(GetParam().filterIndex, "Izvještaj č", kMarkedRtf);
    EXPECT_TRUE(done.converted);
    EXPECT_EQ(Bytes(done.file), GetParam().content + kMarkedRtf);
    EXPECT_THAT(Files(folder_.Path()), ElementsAre(GetParam().file));
    EXPECT_EQ(office_.started, GetParam().conversions);
    EXPECT_EQ(office_.quit, GetParam().conversions);
}

INSTANTIATE_TEST_SUITE_P(Formats, MarkedHeaderTest,
                         ::testing::Values(MarkedCase{2, "Izvještaj č.docx", "12|", 1},
                                           MarkedCase{3, "Izvještaj č.doc", "0|", 1},
                                           MarkedCase{4, "Izvještaj č.pdf", "17|12|", 2}),
                         [](const auto& row) { return std::to_string(row.param.filterIndex); });

class MarkedHeaderFailureTest : public WordConversionTest,
                                public ::testing::WithParamInterface<int> {};

// Either conversion of a PDF failing keeps the RTF, and the DOCX between them is gone.
TEST_P(MarkedHeaderFailureTest, KeepsTheRtfAndNoDocx) {
    office_.failingSaveAs = GetParam();
    ExpectKeptAsRtf(Export(4, "Izvještaj č", kMarkedRtf), kMarkedRtf);
}

INSTANTIATE_TEST_SUITE_P(Conversions, MarkedHeaderFailureTest, ::testing::Values(1, 2));

}  // namespace
