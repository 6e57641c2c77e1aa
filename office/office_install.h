#pragma once

// Where the office suite is installed, and what its installation says about itself.

#include <QString>

namespace office {

// The absolute path of soffice (or else libreoffice) on the PATH at this moment; empty when
// there is neither.
QString FindOffice();

// The office program proper (soffice.bin) beside the launcher office, following symbolic
// links; empty when there is none (another kind of installation, or a stand-in script).
QString DirectProgram(const QString& office);

// The program that starts a conversion for office: its launcher proper (oosplash) beside it,
// which hands the job to a warm office in half the time that the shell script soffice takes
// to get to it; office itself when there is none (another kind of installation).
QString Launcher(const QString& office);

// The installed major.minor version ("7.4") as the installation's own configuration data
// (share/registry/main.xcd) records it; empty when it cannot be read.
QString InstalledVersion(const QString& office);

}  // namespace office
