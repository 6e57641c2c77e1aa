#pragma once

// Where the program's own files (the manual help.pdf, the template t1.rtf) are found: beside
// the program first, so that a build tree or a folder the user copied the program into works
// as it is, then in the installed data folder.

#include <QString>
#include <QStringList>

#include <optional>

namespace platform {

// The folders searched, in order, each absolute and ending with "/": the program's folder;
// the installed data folder relative to it (<bin>/../share/valdorin-sloj); then the user's and
// the system's data folders (~/.local/share/valdorin-sloj, /usr/local/share/valdorin-sloj,
// /usr/share/valdorin-sloj, after XDG_DATA_HOME and XDG_DATA_DIRS). A folder named twice is
// kept once. Works with or without the application object.
QStringList DataFolders();

// The full path of the regular file name (e.g. "help.pdf") in the first of folders that holds
// one (a symbolic link to a regular file counts); nothing when none does.
std::optional<QString> FindDataFile(const QString& name, const QStringList& folders);

// The Croatian message for a manual help.pdf found in none of folders: what is missing, then
// each folder searched on a line of its own (lines joined by CR LF).
QString MissingManualMessage(const QStringList& folders);

}  // namespace platform
