#pragma once

// The window's own files: the manual help.pdf (Help) and the template t1.rtf (template export),
// found beside the program or in the installed data folder.

#include <QString>
#include <QStringList>

#include <optional>

class TForm1;

namespace ui {

// The folders the window searches: the form's ProgramFolderLocator alone when it is set
// (tests), platform::DataFolders() otherwise.
QStringList ProgramFileFolders(const TForm1& form);

// The manual for the Help command: its full path, or nothing after a plain message box that
// says it is missing and names each folder searched.
std::optional<QString> FindManual(TForm1& form);

// The template for the template export: its full path, or nothing after the plain message box
// that says the template t1.rtf was not found.
std::optional<QString> FindTemplate(TForm1& form);

}  // namespace ui
