// Saving both documents when the file system says no: a missing folder, a read-only target and
// a disk that fills up part-way. Each raises text::FileError naming the file, leaves an earlier
// target as it was and leaves no temporary file behind.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

#include <functional>
#include <ostream>
#include <string>

#include "report/calculation_report.h"
#include "report/template_report.h"
#include "test_support.h"
#include "text/file_error.h"
#include "text/file_io.h"

namespace {

using report_test::kDate;

// One of the two writers, bound to a record; writes to the given target.
struct Writer {
    const char* name;
    std::function<void(const TRezultatProracuna&, const std::filesystem::path& templateFolder,
                       const std::filesystem::path& target)>
        write;
};

std::ostream& operator<<(std::ostream& os, const Writer& row) {
    return os << row.name;
}

void WriteReport(const TRezultatProracuna& r, const std::filesystem::path&,
                 const std::filesystem::path& target) {
    report::WriteCalculationReport(r, kDate, target);
}

// The template holds the description, so a long description makes a long copy.
void WriteFromTemplate(const TRezultatProracuna& r, const std::filesystem::path& templateFolder,
                       const std::filesystem::path& target) {
    const auto templateFile = templateFolder / "t1.rtf";
    report_test::WriteBytes(templateFile, "[OPIS]\n[CNOM]\n");
    report::FillTemplate(r, kDate, templateFile, target, nullptr);
}

void ExpectWriteError(const text::FileError& e, const std::filesystem::path& target,
                      const char* reason) {
    EXPECT_THAT(e.what(), testing::HasSubstr(target.string()));
    EXPECT_THAT(e.what(), testing::HasSubstr("nije moguće spremiti"));
    EXPECT_THAT(e.what(), testing::HasSubstr(reason));
}

class SavingTest : public testing::TestWithParam<Writer> {
protected:
    report_test::TempDir templates_;
    report_test::TempDir dir_;
};

TEST_P(SavingTest, MissingFolderRaisesAndCreatesNothing) {
    const auto target = dir_ / "nema" / "izvjestaj.rtf";
    try {
        GetParam().write(report_test::DefaultRecord(), templates_.Path(), target);
        FAIL() << "no error raised";
    } catch (const text::FileError& e) {
        ExpectWriteError(e, target, "mapa ili datoteka ne postoji");
    }
    EXPECT_TRUE(report_test::EntryNames(dir_.Path()).empty());
}

TEST_P(SavingTest, ReadOnlyTargetKeepsItsBytes) {
    const auto target = dir_ / "izvjestaj.rtf";
    report_test::WriteBytes(target, "earlier report");
    std::filesystem::permissions(target, std::filesystem::perms::owner_read |
                                             std::filesystem::perms::group_read |
                                             std::filesystem::perms::others_read);
    try {
        GetParam().write(report_test::DefaultRecord(), templates_.Path(), target);
        FAIL() << "no error raised";
    } catch (const text::FileError& e) {
        ExpectWriteError(e, target, "pristup nije dopušten");
    }
    EXPECT_EQ(text::ReadFileBytes(target), "earlier report");
    EXPECT_EQ(report_test::EntryNames(dir_.Path()), std::vector<std::string>{"izvjestaj.rtf"});
}

// A 64 KiB tmpfs mounted over the test folder, so that a write runs out of space part-way.
// Needs root (CI runs as root); skipped elsewhere.
class FullDiskTest : public SavingTest {
protected:
    void SetUp() override {
        if (::geteuid() != 0) {
            GTEST_SKIP() << "mounting a small tmpfs needs root";
        }
        if (::mount("tmpfs", dir_.Path().c_str(), "tmpfs", 0, "size=64k") != 0) {
            GTEST_SKIP() << "tmpfs cannot be mounted here";
        }
        mounted_ = true;
    }
    void TearDown() override {
        if (mounted_) {
            ::umount(dir_.Path().c_str());
        }
    }

    bool mounted_ = false;
};

TEST_P(FullDiskTest, WriteFailingPartWayKeepsEarlierReport) {
    const auto target = dir_ / "izvjestaj.rtf";
    GetParam().write(report_test::DefaultRecord(), templates_.Path(), target);
    const std::string earlier = text::ReadFileBytes(target);

    auto large = report_test::DefaultRecord();
    large.Opis.assign(200 * 1024, 'a');
    try {
        GetParam().write(large, templates_.Path(), target);
        FAIL() << "no error raised";
    } catch (const text::FileError& e) {
        ExpectWriteError(e, target, "na disku nema dovoljno mjesta");
    }
    EXPECT_EQ(text::ReadFileBytes(target), earlier);
    EXPECT_EQ(report_test::EntryNames(dir_.Path()), std::vector<std::string>{"izvjestaj.rtf"});
}

const auto kWriters = testing::Values(Writer{"CalculationReport", &WriteReport},
                                      Writer{"TemplateReport", &WriteFromTemplate});
const auto kWriterName = [](const testing::TestParamInfo<Writer>& row) {
    return std::string(row.param.name);
};

INSTANTIATE_TEST_SUITE_P(Writers, SavingTest, kWriters, kWriterName);
INSTANTIATE_TEST_SUITE_P(Writers, FullDiskTest, kWriters, kWriterName);

}  // namespace
