#pragma once

// A "Word.Application" of the tests' own, registered in the automation registry in place of
// the office server: it writes "DOCX <format>" to the SaveAs target, or fails SaveAs on
// request, and remembers what it was asked and whether the hourglass was up meanwhile.

#include <QCursor>
#include <QGuiApplication>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "automation/automation.h"
#include "automation/dispatch_object.h"
#include "automation/native_utf16.h"

namespace uitest {

struct FakeWordLog {
    bool failSaveAs = false;
    std::vector<std::filesystem::path> opened;   // sources, in order
    std::vector<std::string> openedBytes;        // each source's bytes when it was opened
    std::vector<std::filesystem::path> savedAs;  // targets
    std::vector<std::int32_t> formats;           // save formats
    std::vector<bool> hourglassDuringSave;       // wait cursor up while SaveAs ran
    std::function<void()> duringSave;            // called inside SaveAs, on SaveAs's thread
    int quits = 0;
};

inline bool HourglassUp() {
    const QCursor* cursor = QGuiApplication::overrideCursor();
    return cursor != nullptr && cursor->shape() == Qt::WaitCursor;
}

class FakeWordObject : public automation::DispatchObject {
public:
    using DispatchObject::AddMember;
};

inline automation::DispatchPtr MakeFakeWord(const std::shared_ptr<FakeWordLog>& log) {
    using automation::Variant;
    using Args = std::span<const Variant>;
    auto document = std::make_shared<FakeWordObject>();
    document->AddMember("SaveAs", [log](automation::InvokeKind, Args args) {
        const auto target = automation::Utf16ToPath(args[0].AsString());
        log->savedAs.push_back(target);
        log->formats.push_back(args[1].AsInt32());
        log->hourglassDuringSave.push_back(HourglassUp());
        if (log->duringSave) {
            log->duringSave();
        }
        if (log->failSaveAs) {
            throw automation::AutomationError(automation::AutomationError::Reason::CallFailed,
                                              "cannot save");
        }
        std::ofstream(target, std::ios::binary) << "DOCX " << args[1].AsInt32();
        return Variant();
    });
    document->AddMember("Close", [](automation::InvokeKind, Args) { return Variant(); });
    auto documents = std::make_shared<FakeWordObject>();
    documents->AddMember("Open", [log, document](automation::InvokeKind, Args args) {
        const auto source = automation::Utf16ToPath(args[0].AsString());
        std::ifstream in(source, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        log->opened.push_back(source);
        log->openedBytes.push_back(bytes.str());
        return Variant(automation::DispatchPtr(document));
    });
    auto word = std::make_shared<FakeWordObject>();
    for (const char* property : {"Visible", "DisplayAlerts"}) {
        word->AddMember(property, [](automation::InvokeKind, Args) { return Variant(); });
    }
    word->AddMember("Documents", [documents](automation::InvokeKind, Args) {
        return Variant(automation::DispatchPtr(documents));
    });
    word->AddMember("Quit", [log](automation::InvokeKind, Args) {
        ++log->quits;
        return Variant();
    });
    return word;
}

// Registers the fake for as long as the object lives; afterwards no server is registered.
class FakeWordServer {
public:
    FakeWordServer() {
        automation::RegisterServer("Word.Application", [log = log_] { return MakeFakeWord(log); });
    }
    ~FakeWordServer() { automation::UnregisterServer("Word.Application"); }
    FakeWordServer(const FakeWordServer&) = delete;
    FakeWordServer& operator=(const FakeWordServer&) = delete;

    FakeWordLog& Log() { return *log_; }

private:
    std::shared_ptr<FakeWordLog> log_ = std::make_shared<FakeWordLog>();
};

}  // namespace uitest
