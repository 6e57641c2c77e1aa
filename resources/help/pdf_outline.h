#pragma once

// A bookmark outline for the manual's PDF. Qt's PDF writer makes none, so one is appended to the
// finished file as an incremental update: the outline items, a catalog that names them, a new
// cross-reference section and trailer. The file's earlier bytes are left as they are.

#include <QByteArray>
#include <QString>

#include <vector>

class QPdfWriter;
class QTextDocument;

namespace help {

// One bookmark: its title, depth (1 = chapter, 2 = section under the chapter before it), the page
// it opens (from 0) and the height on that page it opens at, in points from the page's top.
struct OutlineEntry {
    QString title;
    int depth = 1;
    int page = 0;
    qreal top = 0;
};

// The bookmarks of the document's headings of level 2 (chapters) and 3 (sections), placed as
// QTextDocument::print() lays the document out on the writer's pages (2 cm frame). Call before
// printing, with the writer's page layout and resolution set.
std::vector<OutlineEntry> HeadingBookmarks(const QTextDocument& doc, QPdfWriter& writer);

// The bytes to append to pdf (as Qt's PDF writer writes it: one classic cross-reference table)
// so that it carries the outline and opens with it shown. Empty when the file's catalog, page
// tree or trailer cannot be found, or there are no entries.
QByteArray OutlineUpdate(const QByteArray& pdf, const std::vector<OutlineEntry>& entries);

}  // namespace help
