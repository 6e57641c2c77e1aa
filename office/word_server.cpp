/*
 * Registers the "Word.Application" automation server and keeps the conversion time limit. The
 * server's factory finds LibreOffice, opens a private OfficeSession for it and wraps that session
 * as the application object. A missing office, or a session whose work folder is not valid,
 * becomes an AutomationError. The time limit comes from a value set at run time, else from the
 * environment, else from a two-minute default.
 */
#include "office/word_server.h"

#include <atomic>

#include "automation/automation.h"
#include "office/office_install.h"
#include "office/office_objects.h"
#include "office/office_session.h"
#include "office/run_folder.h"

namespace office {

// The server implements Word's automation members: the automation layer's types are its vocabulary.
using namespace automation;
namespace {

using Reason = AutomationError::Reason;

constexpr std::chrono::milliseconds kDefaultTimeout{120000};
// Zero means no limit has been set. It is atomic, so one thread may set it while another reads it.
std::atomic<std::int64_t> explicitTimeoutMs{0};

DispatchPtr StartOfficeApplication() {
    QString office = FindOffice();
    if (office.isEmpty()) {
        throw AutomationError(Reason::ServerNotInstalled, "LibreOffice (soffice) is not installed");
    }
    auto session = std::make_shared<OfficeSession>(std::move(office));
    if (!session->work.isValid()) {
        throw AutomationError(Reason::ServerUnavailable, "cannot make a private folder");
    }
    return MakeOfficeApplication(std::move(session));
}

}  // namespace

void RegisterOfficeServer() {
    SweepLeftovers();
    RegisterServer("Word.Application", StartOfficeApplication);
}

void SetOfficeTimeout(std::chrono::milliseconds limit) {
    explicitTimeoutMs = limit.count() > 0 ? limit.count() : 0;
}

std::chrono::milliseconds OfficeTimeout() {
    if (const std::int64_t ms = explicitTimeoutMs; ms > 0) {
        return std::chrono::milliseconds(ms);
    }
    bool ok = false;
    // A variable that is unset or not a number leaves ok false. Zero or a negative value also
    // falls back, so "-5" gives 120000 ms.
    const int fromEnvironment = qEnvironmentVariableIntValue("VS_OFFICE_TIMEOUT_MS", &ok);
    return ok && fromEnvironment > 0 ? std::chrono::milliseconds(fromEnvironment) : kDefaultTimeout;
}

}  // namespace office
