#include "office/office_objects.h"

#include <QDir>
#include <QFile>
#include <filesystem>
#include <system_error>

#include "automation/dispatch_object.h"
#include "automation/native_utf16.h"
#include "office/office_conversion.h"
#include "office/office_session.h"
#include "office/run_folder.h"
#include "text/trim.h"

namespace office {

// The server implements Word's automation members: the automation layer's types are its vocabulary.
using namespace automation;
namespace {

using Reason = AutomationError::Reason;
namespace fs = std::filesystem;

[[noreturn]] void Fail(const std::string& message) {
    throw AutomationError(Reason::CallFailed, message);
}

fs::path SessionFolder(const OfficeSession& session) {
    return fs::path(QFile::encodeName(session.work.path()).toStdString());
}

// Reads (any kind of get) or writes (put) a property held in field.
template <class T, class Read>
Variant Property(InvokeKind kind, std::span<const Variant> args, T& field, Read read) {
    if (kind == InvokeKind::PropertyPut) {
        RequireArgumentCount(args, 1, 1);
        field = read(args[0]);
        return {};
    }
    if (kind == InvokeKind::Method) {
        throw AutomationError(Reason::BadArguments, "member is a property");
    }
    RequireArgumentCount(args, 0, 0);
    return Variant(field);
}

// An opened document: a private copy of its source, taken when it was opened.
class OfficeDocument : public DispatchObject {
public:
    OfficeDocument(std::shared_ptr<OfficeSession> session, fs::path folder, fs::path source)
        : session_(std::move(session)), folder_(std::move(folder)), source_(std::move(source)) {
        AddMember("SaveAs", [this](InvokeKind kind, std::span<const Variant> args) {
            RequireMethodCall(kind);
            RequireArgumentCount(args, 2, 2);
            RequireOpen();
            ConvertWithOffice(session_->office, folder_ / source_, folder_ / "izlaz",
                              args[1].AsInt32(), Utf16ToPath(args[0].AsString()));
            return Variant();
        });
        AddMember("Close", [this](InvokeKind kind, std::span<const Variant> args) {
            RequireMethodCall(kind);
            RequireArgumentCount(args, 0, 1);
            RequireOpen();
            // Nothing is ever changed in the document, so SaveChanges has nothing to save.
            closed_ = true;
            std::error_code ignored;
            fs::remove_all(folder_, ignored);
            return Variant();
        });
    }

    // A fixed ASCII name: the office suite names its output after the source, and a name of
    // the user's could hold anything. A DOCX keeps its extension; anything else is read as RTF.
    static fs::path SourceName(const fs::path& source) {
        return text::LowerAscii(source.extension().native()) == ".docx" ? "dokument.docx"
                                                                        : "dokument.rtf";
    }

private:
    void RequireOpen() const {
        session_->RequireRunning();
        if (closed_) {
            Fail("the document is closed");
        }
    }

    std::shared_ptr<OfficeSession> session_;
    fs::path folder_;
    fs::path source_;  // the copy's name in folder_
    bool closed_ = false;
};

class OfficeDocuments : public DispatchObject {
public:
    explicit OfficeDocuments(std::shared_ptr<OfficeSession> session)
        : session_(std::move(session)) {
        AddMember("Open", [this](InvokeKind kind, std::span<const Variant> args) {
            RequireMethodCall(kind);
            RequireArgumentCount(args, 1, 1);
            session_->RequireRunning();
            return Variant(Open(Utf16ToPath(args[0].AsString())));
        });
    }

private:
    DispatchPtr Open(const fs::path& source) {
        std::error_code ec;
        // Only a regular file: reading a pipe or a device could wait forever.
        if (source.empty() || !fs::is_regular_file(source, ec)) {
            Fail("the document does not exist: " + source.string());
        }
        const fs::path folder = (SessionFolder(*session_) / "d") +=
            std::to_string(++session_->documentsOpened);
        if (!fs::create_directory(folder, ec)) {
            Fail("cannot make a private folder: " + ec.message());
        }
        // A scratch copy in the private folder: it need not survive a crash, so a plain copy.
        const fs::path copy = OfficeDocument::SourceName(source);
        if (!fs::copy_file(source, folder / copy, ec)) {
            Fail("cannot copy the document: " + ec.message());
        }
        return std::make_shared<OfficeDocument>(session_, folder, copy);
    }

    std::shared_ptr<OfficeSession> session_;
};

class OfficeApplication : public DispatchObject {
public:
    explicit OfficeApplication(std::shared_ptr<OfficeSession> session)
        : session_(std::move(session)), documents_(std::make_shared<OfficeDocuments>(session_)) {
        AddMember("Visible", [this](InvokeKind kind, std::span<const Variant> args) {
            session_->RequireRunning();
            return Property(kind, args, visible_, [](const Variant& v) { return v.AsBool(); });
        });
        AddMember("DisplayAlerts", [this](InvokeKind kind, std::span<const Variant> args) {
            session_->RequireRunning();
            return Property(kind, args, displayAlerts_,
                            [](const Variant& v) { return v.AsInt32(); });
        });
        AddMember("Documents", [this](InvokeKind kind, std::span<const Variant> args) {
            session_->RequireRunning();
            if (kind == InvokeKind::PropertyPut) {
                throw AutomationError(Reason::BadArguments, "Documents is read-only");
            }
            RequireArgumentCount(args, 0, 0);
            return Variant(documents_);
        });
        AddMember("Quit", [this](InvokeKind kind, std::span<const Variant> args) {
            RequireMethodCall(kind);
            RequireArgumentCount(args, 0, 1);
            session_->RequireRunning();
            session_->quit = true;
            session_->work.remove();
            return Variant();
        });
    }

private:
    std::shared_ptr<OfficeSession> session_;
    DispatchPtr documents_;
    bool visible_ = false;
    std::int32_t displayAlerts_ = -1;  // Word's default: all alerts
};

}  // namespace

namespace {

// The session's folder lies in the run's folder, which a later run sweeps should this one be
// killed.
QString SessionTemplate() {
    const fs::path run = RunFolder::Instance().Path();
    const QString parent =
        run.empty() ? QDir::tempPath() : QFile::decodeName(QByteArray::fromStdString(run.native()));
    return parent + QStringLiteral("/dokumenti-XXXXXX");
}

}  // namespace

OfficeSession::OfficeSession(QString officeProgram)
    : office(std::move(officeProgram)), work(SessionTemplate()) {}

void OfficeSession::RequireRunning() const {
    if (quit) {
        Fail("the application has quit");
    }
}

DispatchPtr MakeOfficeApplication(std::shared_ptr<OfficeSession> session) {
    return std::make_shared<OfficeApplication>(std::move(session));
}

}  // namespace office
