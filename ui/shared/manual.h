#pragma once

// The manual help.pdf, opened by both windows' Help command.

#include <QString>
#include <QStringList>

#include <optional>

class QWidget;

namespace ui {

// The full path of help.pdf in the first of folders that holds it; nothing after a plain
// message box (owned by owner) that says it is missing and names each folder searched.
std::optional<QString> FindManual(QWidget* owner, const QStringList& folders);

}  // namespace ui
