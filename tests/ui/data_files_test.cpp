// Where the program's own files are found: the folders searched and their order, and which
// file counts as found.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/data_files.h"
#include "platform/file_names.h"

namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;

QString U(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// Sets an environment variable for the life of the object and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const QByteArray& value)
        : name_(name), had_(qEnvironmentVariableIsSet(name)), old_(qgetenv(name)) {
        qputenv(name, value);
    }
    ~ScopedEnv() {
        if (had_) {
            qputenv(name_, old_);
        } else {
            qunsetenv(name_);
        }
    }
    // Copying is deleted, so no two objects ever restore the same variable.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* name_;
    bool had_;
    QByteArray old_;
};

TEST(PlatformDataFiles, BesideTheProgramFirstThenTheInstalledAndTheUsersDataFolders) {
    const QString program = QCoreApplication::applicationDirPath();
    const QString share = QDir::cleanPath(program + U("/../share"));
    ScopedEnv home("XDG_DATA_HOME", "/home/inzenjer/.local/share");
    // The relative share folder named again, and a path with a dot: each folder once, clean.
    ScopedEnv dirs("XDG_DATA_DIRS",
                   (U("/usr/local/share:") + share + U(":/usr/./share/")).toUtf8());
    // The expected order is the program's folder, then valdorin-sloj under the share folder beside
    // it, then XDG_DATA_HOME, then each XDG_DATA_DIRS entry. The repeated share folder is listed
    // only at its first place, and "/usr/./share/" appears cleaned.
    EXPECT_THAT(platform::DataFolders(),
                ElementsAre(program + U("/"), share + U("/valdorin-sloj/"),
                            U("/home/inzenjer/.local/share/valdorin-sloj/"),
                            U("/usr/local/share/valdorin-sloj/"), U("/usr/share/valdorin-sloj/")));
}

struct FindCase {
    const char* name;
    std::vector<std::string> first;   // entries in the first folder: "f" file, "d" folder,
    std::vector<std::string> second;  // "l" link to a file, "b" broken link; each is "help.pdf"
    std::optional<int> foundIn;       // which folder's help.pdf is found (0 or 1), or none
};

class FindDataFileTest : public ::testing::TestWithParam<FindCase> {};

// Builds one entry named help.pdf of the given kind. A link points at stvarni.pdf in the same
// folder, which is created only for "l", so "b" leaves the link dangling. Any other kind creates
// nothing.
void Make(const fs::path& folder, const std::string& kind) {
    const fs::path entry = folder / "help.pdf";
    if (kind == "f") {
        QFile file(platform::FromPath(entry));
        // ASSERT in a void helper returns from Make only, so the test itself goes on running.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    } else if (kind == "d") {
        fs::create_directory(entry);
    } else if (kind == "l" || kind == "b") {
        const fs::path target = folder / "stvarni.pdf";
        if (kind == "l") {
            QFile file(platform::FromPath(target));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
        fs::create_symlink(target, entry);
    }
}

TEST_P(FindDataFileTest, TakesTheFirstRegularFile) {
    const FindCase& p = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const fs::path root = platform::ToPath(dir.path());
    const std::vector<fs::path> folders{root / "program", root / "share"};
    for (const auto& folder : folders) {
        fs::create_directory(folder);
    }
    for (const auto& kind : p.first) {
        Make(folders[0], kind);
    }
    for (const auto& kind : p.second) {
        Make(folders[1], kind);
    }
    // Both folders are given with a trailing slash, as DataFolders gives them, and the found path
    // is the folder text with the name appended.
    const QStringList searched{platform::FromPath(folders[0]) + U("/"),
                               platform::FromPath(folders[1]) + U("/")};
    const auto found = platform::FindDataFile(U("help.pdf"), searched);
    if (p.foundIn) {
        ASSERT_TRUE(found.has_value());
        EXPECT_EQ(*found, searched[*p.foundIn] + U("help.pdf"));
    } else {
        // gtest streams the message only when the expectation fails, which is exactly when found
        // holds a value, so found-> is safe to reach here.
        EXPECT_FALSE(found.has_value()) << found->toStdString();
    }
}

// A folder and a broken link are both passed over, a link to a file counts, and the first folder
// wins when both hold a file.
INSTANTIATE_TEST_SUITE_P(
    Cases, FindDataFileTest,
    ::testing::Values(FindCase{"BothHoldIt", {"f"}, {"f"}, 0},
                      FindCase{"OnlyTheInstalledFolder", {}, {"f"}, 1},
                      FindCase{"AFolderOfThatNameIsPassedOver", {"d"}, {"f"}, 1},
                      FindCase{"ALinkToAFileCounts", {"l"}, {"f"}, 0},
                      FindCase{"ABrokenLinkIsPassedOver", {"b"}, {"f"}, 1},
                      FindCase{"NowhereGivesNothing", {"d"}, {"b"}, std::nullopt}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(PlatformDataFiles, MissingManualMessageNamesEachFolderOnALine) {
    // The folders follow the sentence joined by CR LF, one per line, with no break after the last.
    EXPECT_EQ(platform::MissingManualMessage({U("/usr/bin/"), U("/usr/share/valdorin-sloj/")}),
              U("Priručnik help.pdf nije pronađen. Traženo je u mapama:\r\n/usr/bin/\r\n"
                "/usr/share/valdorin-sloj/"));
}

}  // namespace
