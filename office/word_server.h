#pragma once

// The "Word.Application" automation server of this platform: it answers Visible,
// DisplayAlerts, Documents, Open, SaveAs, Close and Quit by running LibreOffice headless.

#include <chrono>
#include <cstdint>

#include "automation/word_formats.h"

namespace office {

// Registers the server as "Word.Application", after sweeping what killed runs of this program
// left behind (see SweepLeftovers). Creating the object then fails with
// AutomationError(ServerNotInstalled) when neither soffice nor libreoffice is on the PATH at
// that moment, and with AutomationError(ServerUnavailable) when no private folder can be made.
void RegisterOfficeServer();

// The longest one conversion may take before the office suite is killed and SaveAs fails.
// A positive limit set here wins; zero or less clears it, and the limit then comes from the
// environment variable VS_OFFICE_TIMEOUT_MS (a positive number of milliseconds) or is
// 120000 ms.
void SetOfficeTimeout(std::chrono::milliseconds limit);
std::chrono::milliseconds OfficeTimeout();

}  // namespace office
