#pragma once

// The project window's own question before a file is replaced, asked in place of the file
// dialog's (whose Croatian translation speaks informally).

#include <filesystem>

class QWidget;

namespace ui {

// True when file does not exist (nor a link of that name), or when the user answers Yes to
// the replace question (ui::ReplaceQuestion through ui::AskYesNo, No the default).
bool MayReplaceFile(QWidget* owner, const std::filesystem::path& file);

}  // namespace ui
