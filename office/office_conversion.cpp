#include "office/office_conversion.h"

#include <QFile>
#include <QStringList>
#include <algorithm>
#include <chrono>
#include <string>
#include <system_error>

#include "automation/automation.h"
#include "office/office_install.h"
#include "office/office_profile.h"
#include "office/process_run.h"
#include "office/run_folder.h"
#include "office/warm_instance.h"
#include "office/word_server.h"
#include "text/file_io.h"

namespace office {

// The server implements Word's automation members: the automation layer's types are its vocabulary.
using namespace automation;
namespace {

namespace fs = std::filesystem;

using Reason = AutomationError::Reason;

struct SaveFilter {
    std::int32_t format;
    const char* extension;
    const char* filterName;
};

constexpr SaveFilter kFilters[] = {
    {kSaveFormatDocx, "docx", "MS Word 2007 XML"},
    {kSaveFormatDoc, "doc", "MS Word 97"},
    {kSaveFormatPdf, "pdf", "writer_pdf_Export"},
};

const SaveFilter& FilterFor(std::int32_t format) {
    for (const SaveFilter& f : kFilters) {
        if (f.format == format) {
            return f;
        }
    }
    throw AutomationError(Reason::BadArguments,
                          "save format " + std::to_string(format) + " is not supported");
}

[[noreturn]] void Fail(const std::string& message) {
    throw AutomationError(Reason::CallFailed, message);
}

QString ToQString(const std::filesystem::path& p) {
    return QFile::decodeName(QByteArray::fromStdString(p.native()));
}

void MakeEmptyFolder(const std::filesystem::path& folder) {
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    if (!std::filesystem::create_directory(folder, ec) || ec) {
        Fail("cannot make the output folder: " + ec.message());
    }
}

std::chrono::milliseconds Remaining(std::chrono::steady_clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    return std::max(left, std::chrono::milliseconds(1));
}

// True when the office wrote a regular file with content at produced.
bool WroteDocument(const fs::path& produced) {
    std::error_code ec;
    const bool regular = fs::is_regular_file(produced, ec);
    return regular && !ec && fs::file_size(produced, ec) > 0 && !ec;
}

}  // namespace

std::chrono::milliseconds ConversionTimeLimit(const fs::path& source) {
    constexpr std::uintmax_t kMegabyte = 1024 * 1024;
    constexpr std::uintmax_t kDocxPacking = 16;
    std::error_code ec;
    std::uintmax_t bytes = fs::file_size(source, ec);
    if (ec) {
        bytes = 0;
    }
    if (source.extension() == ".docx") {
        bytes *= kDocxPacking;
    }
    const auto extra = bytes > kMegabyte
                           ? std::chrono::milliseconds((bytes - kMegabyte) * 60'000 / kMegabyte)
                           : std::chrono::milliseconds(0);
    return OfficeTimeout() + extra;
}

namespace {

// Runs the office suite's launcher on the private profile, one run at a time in this process,
// all within the time limit. With a warm office up the launcher hands it the job; one that
// hangs gets half the time, is then killed, and the conversion runs cold in the time left.
// A job the warm office ends without writing produced is done again cold as well.
ProcessRun RunOffice(const QString& office, const QStringList& conversionArgs,
                     const fs::path& produced, std::chrono::milliseconds timeLimit) {
    const auto deadline = std::chrono::steady_clock::now() + timeLimit;
    OfficeProfile& profile = OfficeProfile::Instance();
    const auto lock = profile.Lock(deadline);
    if (!lock.owns_lock()) {
        Fail("the office suite is still busy with an earlier document");
    }
    const fs::path tmp = RunFolder::Instance().TemporaryFiles();
    // The office's temporary files go to the run's folder, which nothing outlives.
    // The shell script soffice sets file locking on before it starts the launcher.
    QStringList environment{QStringLiteral("SAL_ENABLE_FILE_LOCKING=1")};
    if (!tmp.empty()) {
        environment << QStringLiteral("TMPDIR=") + ToQString(tmp);
    }
    const QString launcher = Launcher(office);
    const auto runOnce = [&](std::chrono::milliseconds limit) {
        const QString url = profile.Url(office);
        if (url.isEmpty()) {
            Fail("cannot make a private office profile");
        }
        const QStringList args =
            QStringList{QStringLiteral("-env:UserInstallation=") + url} + conversionArgs;
        ProcessRun run = RunWithTimeLimit(launcher, args, limit, environment);
        if (run.outcome == ProcessRun::Outcome::TimedOut) {
            profile.Discard();
        }
        return run;
    };
    WarmOffice& warm = WarmOffice::Instance();
    switch (warm.Check()) {
        case WarmOffice::State::Ready: {
            ProcessRun run = runOnce(Remaining(deadline) / 2);
            warm.NoteUse();
            if (run.outcome == ProcessRun::Outcome::TimedOut) {
                warm.Kill();  // the timed-out run has discarded the profile
                break;
            }
            if (WroteDocument(produced)) {
                return run;
            }
            // The launcher reports a job the office failed as done: while this office holds
            // the profile every launcher hands its job to it, so it goes, and the profile
            // it leaves locked with it.
            warm.Kill();
            profile.Discard();
            break;
        }
        case WarmOffice::State::KilledHung:
            // A killed office leaves its profile locked: the cold run gets a fresh one.
            profile.Discard();
            break;
        case WarmOffice::State::None:
            break;
    }
    return runOnce(Remaining(deadline));
}

void CheckRun(const ProcessRun& run) {
    switch (run.outcome) {
        case ProcessRun::Outcome::Exited:
            if (run.exitCode != 0) {
                Fail("the office suite failed (exit code " + std::to_string(run.exitCode) +
                     "): " + run.output.trimmed().toStdString());
            }
            return;
        case ProcessRun::Outcome::FailedToStart:
            Fail("the office suite did not start");
        case ProcessRun::Outcome::TimedOut:
            Fail("the office suite did not finish in time and was stopped");
        case ProcessRun::Outcome::Crashed:
            Fail("the office suite crashed");
    }
}

// The converted file must be a regular file with content: the office suite reports many
// failures with exit code 0 and no output.
void CheckOutput(const std::filesystem::path& produced) {
    if (!WroteDocument(produced)) {
        Fail("the office suite wrote no document");
    }
}

}  // namespace

void ConvertWithOffice(const QString& office, const std::filesystem::path& source,
                       const std::filesystem::path& outDir, std::int32_t format,
                       const std::filesystem::path& target) {
    const SaveFilter& filter = FilterFor(format);
    if (target.empty()) {
        throw AutomationError(Reason::BadArguments, "no target file name");
    }
    // Found out before the office suite spends seconds on a document nobody can store.
    std::error_code ec;
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    if (!fs::is_directory(folder, ec)) {
        Fail("the target folder does not exist: " + folder.string());
    }
    MakeEmptyFolder(outDir);
    const QString convertTo =
        QString::fromLatin1(filter.extension) + QLatin1Char(':') + QLatin1String(filter.filterName);
    std::filesystem::path produced = outDir / source.filename();
    produced.replace_extension(filter.extension);
    const ProcessRun run =
        RunOffice(office,
                  {QStringLiteral("--headless"), QStringLiteral("--norestore"),
                   QStringLiteral("--convert-to"), convertTo, QStringLiteral("--outdir"),
                   ToQString(outDir), ToQString(source)},
                  produced, ConversionTimeLimit(source));
    CheckRun(run);
    CheckOutput(produced);
    try {
        text::WriteFileSafely(target, text::ReadFileBytes(produced));
    } catch (const std::exception& e) {
        Fail(e.what());
    }
}

}  // namespace office
