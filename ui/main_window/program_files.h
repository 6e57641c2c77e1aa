#pragma once

// The template t1.rtf of the template export, found in the desktop's data folders.

#include <QString>
#include <QStringList>

#include <optional>

class QWidget;

namespace ui {

// The full path of t1.rtf in the first of folders that holds it; nothing after the plain
// message box (owned by owner) that says the template t1.rtf was not found.
std::optional<QString> FindTemplate(QWidget* owner, const QStringList& folders);

}  // namespace ui
