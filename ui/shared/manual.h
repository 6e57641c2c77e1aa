#pragma once

// The manual help.pdf, opened by both windows' Help command.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

class QWidget;

namespace ui {

// The full path of help.pdf in the first of folders that holds it; nothing after a plain
// message box (owned by owner) that says it is missing and names each folder searched.
std::optional<QString> FindManual(QWidget* owner, const QStringList& folders);

// The page (from 0) that the first bookmark of a PDF whose title holds title leads to, read
// from the bookmark outline of pdf (the manual's chapters and sections, titles in UTF-16);
// nothing for a PDF without such a bookmark or with a page tree this reader does not follow.
std::optional<int> OutlinePage(const QByteArray& pdf, const QString& title);

// OutlinePage of the PDF file; nothing when it cannot be read.
std::optional<int> OutlinePageOfFile(const QString& file, const QString& title);

}  // namespace ui
