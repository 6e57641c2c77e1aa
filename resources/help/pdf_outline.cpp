/*
 * Builds the bookmark outline for the manual's PDF in two steps. HeadingBookmarks runs before
 * printing: it lays a clone of the document out the way print() will and records where each
 * level-2 and level-3 heading falls. OutlineUpdate runs on the written file. It reads the trailer,
 * page tree, catalog and media box with regular expressions, then returns an incremental update:
 * an outline root, one item per entry, a replacement catalog, and a cross-reference section and
 * trailer that chain back to the old ones. The entries' page indices and tops only fit the printed
 * file when both steps use the same writer settings.
 */
#include "pdf_outline.h"

#include <QAbstractTextDocumentLayout>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>

#include <algorithm>
#include <memory>

namespace help {
namespace {

// Converts the writer's device units into PDF points. At the 300 dpi the tool sets, one unit is 72
// / 300 = 0.24 pt.
constexpr qreal kPointsPerInch = 72.0;
constexpr qreal kFrameCm = 2.0;  // the frame QTextDocument::print() sets inside the page

// The PDF text string of a title: UTF-16BE with its byte-order mark, in hexadecimal.
QByteArray PdfText(const QString& text) {
    // Each QChar is one UTF-16 code unit, so a character outside the Basic Multilingual Plane
    // arrives as its two surrogates, each written high byte first. The hex string form needs no
    // escaping of parentheses or backslashes in titles.
    QByteArray utf16 = "\xFE\xFF";
    for (const QChar c : text) {
        utf16.append(static_cast<char>(c.unicode() >> 8));
        utf16.append(static_cast<char>(c.unicode() & 0xFF));
    }
    return "<" + utf16.toHex() + ">";
}

// The object number that the last "N 0 obj" before `at` opens.
int ObjectAt(const QByteArray& pdf, qsizetype at) {
    // Matches every object header in the prefix and keeps the last, so the result is the object
    // whose body holds `at`, or -1 when no header comes before it.
    static const QRegularExpression object(QStringLiteral("(\\d+) 0 obj"));
    int number = -1;
    // left(at) ends before `at`, so a header starting exactly there is not counted.
    auto it = object.globalMatch(QString::fromLatin1(pdf.left(at)));
    while (it.hasNext()) {
        number = it.next().captured(1).toInt();
    }
    return number;
}

// What OutlineUpdate needs from the existing file. The catalog and info numbers are reused in the
// new trailer, /Size is the first free object number, and startxref becomes the new trailer's
// /Prev. The catalog entries are copied into its replacement, and the page objects are what
// bookmarks point to.
struct PdfLayout {
    int catalog = -1;
    int info = -1;
    int size = 0;
    qsizetype startxref = -1;
    QByteArray catalogBody;  // the catalog dictionary's entries
    std::vector<int> pages;  // page objects in order
    qreal pageHeight = 0;    // points
};

// Each pattern takes its first match. The trailer must list /Size, /Info and /Root in that order,
// and a missing piece makes the whole read fail. All pages are taken to have the height of the
// first /MediaBox.
bool ReadLayout(const QByteArray& pdf, PdfLayout& out) {
    // Latin-1 maps each byte to one character, so match positions in text are byte offsets into
    // pdf, which the ObjectAt call relies on.
    const QString text = QString::fromLatin1(pdf);
    const auto find = [&](const QString& pattern) {
        return QRegularExpression(pattern).match(text);
    };
    const auto trailer =
        find(QStringLiteral("trailer\\s*<<\\s*/Size (\\d+)\\s*/Info (\\d+) 0 R\\s*"
                            "/Root (\\d+) 0 R\\s*>>\\s*startxref\\s*(\\d+)"));
    const auto kids = find(QStringLiteral("/Type /Pages\\s*/Kids\\s*\\[([^\\]]*)\\]"));
    // [^>]* stops at the first '>', so the capture holds the catalog's entries only while none of
    // them contains a nested dictionary or hex string.
    const auto catalog = find(QStringLiteral("/Type /Catalog([^>]*)>>"));
    // Captures the box's upper y, which is the page height for a box starting at the origin.
    const auto box = find(QStringLiteral("/MediaBox \\[0 0 [\\d.]+ ([\\d.]+)\\]"));
    if (!trailer.hasMatch() || !kids.hasMatch() || !catalog.hasMatch() || !box.hasMatch()) {
        return false;
    }
    out.size = trailer.captured(1).toInt();
    out.info = trailer.captured(2).toInt();
    out.catalog = trailer.captured(3).toInt();
    out.startxref = trailer.captured(4).toLongLong();
    // Makes sure the /Catalog found lies inside the object the trailer names as /Root, since the
    // update replaces that object number.
    if (ObjectAt(pdf, catalog.capturedStart()) != out.catalog) {
        return false;
    }
    out.catalogBody = catalog.captured(1).trimmed().toLatin1();
    static const QRegularExpression ref(QStringLiteral("(\\d+) 0 R"));
    for (auto it = ref.globalMatch(kids.captured(1)); it.hasNext();) {
        out.pages.push_back(it.next().captured(1).toInt());
    }
    out.pageHeight = box.captured(1).toDouble();
    // A page tree with no kids counts as unreadable, since no bookmark could point anywhere.
    return !out.pages.empty();
}

}  // namespace

std::vector<OutlineEntry> HeadingBookmarks(const QTextDocument& doc, QPdfWriter& writer) {
    // The same layout print() makes of an unpaginated document: a clone on the writer, a 2 cm
    // frame (given at the screen's resolution and scaled by the layout), pages of the writer's
    // paintable size.
    std::unique_ptr<QTextDocument> laid(doc.clone());
    laid->documentLayout()->setPaintDevice(&writer);
    // 2 / 2.54 * 96 = 75.59, truncated to 75 units.
    const int margin = static_cast<int>(kFrameCm / 2.54 * 96);
    QTextFrameFormat frame = laid->rootFrame()->frameFormat();
    frame.setLeftMargin(margin);
    frame.setRightMargin(margin);
    frame.setTopMargin(margin);
    frame.setBottomMargin(margin);
    laid->rootFrame()->setFrameFormat(frame);
    // The writer's width and height are its paintable area in device units, so each layout page is
    // one printed page.
    const QSizeF page(writer.width(), writer.height());
    laid->setPageSize(page);
    const qreal toPoints = kPointsPerInch / writer.resolution();
    // Layout positions start at the paintable area, so the page margin is added: 2 mm is about
    // 5.67 pt.
    const qreal pageTop = writer.pageLayout().paintRectPoints().top();

    std::vector<OutlineEntry> entries;
    for (QTextBlock block = laid->begin(); block.isValid(); block = block.next()) {
        const int level = block.blockFormat().headingLevel();
        if (level != 2 && level != 3) {
            continue;
        }
        const QRectF rect = laid->documentLayout()->blockBoundingRect(block);
        // A paginated layout stacks pages in one coordinate space, each page.height() tall. With
        // height H, a heading whose top is at 2.5H lands on index 2, at 0.5H down that page.
        const int index = static_cast<int>(rect.top() / page.height());
        const qreal onPage = rect.top() - index * page.height();
        // Depth is level - 1: level 2 gives 1 (chapter), level 3 gives 2 (section).
        entries.push_back({block.text(), level - 1, index, pageTop + onPage * toPoints});
    }
    return entries;
}

QByteArray OutlineUpdate(const QByteArray& pdf, const std::vector<OutlineEntry>& entries) {
    PdfLayout layout;
    if (entries.empty() || !ReadLayout(pdf, layout)) {
        return {};
    }
    // Object numbers: the outline root, then one per entry.
    const int root = layout.size;
    const auto number = [&](std::size_t i) { return root + 1 + static_cast<int>(i); };
    const std::size_t count = entries.size();
    // Parent, siblings and children of each entry.
    std::vector<int> parent(count, root), prev(count, 0), next(count, 0), first(count, 0),
        last(count, 0), children(count, 0);
    // A section attaches to the latest chapter. A section before any chapter falls through to the
    // top level. Example with root 40 and depths 1, 2, 2, 1: entry 0 gets first 42, last 43 and
    // two children, and the top-level chain links 41 and 44.
    int lastChapter = -1;
    int lastTop = -1;
    std::vector<int> lastChild(count, -1);
    // The first entry always reaches the top-level branch, because lastChapter starts at -1. So
    // firstTop and lastTop are set whenever entries is non-empty.
    int firstTop = -1;
    for (std::size_t i = 0; i < count; ++i) {
        const int n = number(i);
        if (entries[i].depth == 2 && lastChapter >= 0) {
            const auto c = static_cast<std::size_t>(lastChapter);
            parent[i] = number(c);
            if (lastChild[c] >= 0) {
                prev[i] = number(static_cast<std::size_t>(lastChild[c]));
                next[static_cast<std::size_t>(lastChild[c])] = n;
            } else {
                first[c] = n;
            }
            lastChild[c] = static_cast<int>(i);
            last[c] = n;
            ++children[c];
            continue;
        }
        if (lastTop >= 0) {
            prev[i] = number(static_cast<std::size_t>(lastTop));
            next[static_cast<std::size_t>(lastTop)] = n;
        } else {
            firstTop = static_cast<int>(i);
        }
        lastTop = static_cast<int>(i);
        lastChapter = static_cast<int>(i);
    }

    // Keeps the first new header off the line that ends the old file.
    QByteArray out = pdf.endsWith('\n') ? QByteArray() : QByteArray("\n");
    std::vector<std::pair<int, qsizetype>> offsets;
    // The offset is taken before the object's text is appended, giving its absolute position: the
    // old length plus everything appended so far.
    const auto add = [&](int object, const QByteArray& body) {
        offsets.emplace_back(object, pdf.size() + out.size());
        out += QByteArray::number(object) + " 0 obj\n<<\n" + body + ">>\nendobj\n";
    };
    const auto ref = [](int object) { return QByteArray::number(object) + " 0 R"; };
    int topCount = 0;
    for (std::size_t i = 0; i < count; ++i) {
        // The root's /Count is the number of top-level items. Sections inside folded chapters are
        // not added to it.
        topCount += parent[i] == root ? 1 : 0;
    }
    add(root, "/Type /Outlines\n/First " + ref(number(static_cast<std::size_t>(firstTop))) +
                  "\n/Last " + ref(number(static_cast<std::size_t>(lastTop))) + "\n/Count " +
                  QByteArray::number(topCount) + "\n");
    for (std::size_t i = 0; i < count; ++i) {
        const OutlineEntry& e = entries[i];
        const auto page = static_cast<std::size_t>(e.page);
        // An entry on a page beyond the page tree drops the whole update, including objects
        // already appended to out.
        if (page >= layout.pages.size()) {
            return {};
        }
        QByteArray body = "/Title " + PdfText(e.title) + "\n/Parent " + ref(parent[i]) + "\n";
        body += prev[i] != 0 ? "/Prev " + ref(prev[i]) + "\n" : "";
        body += next[i] != 0 ? "/Next " + ref(next[i]) + "\n" : "";
        if (children[i] > 0) {
            // Negative: the chapter's sections start folded.
            body += "/First " + ref(first[i]) + "\n/Last " + ref(last[i]) + "\n/Count -" +
                    QByteArray::number(children[i]) + "\n";
        }
        // /XYZ measures y from the page bottom, so the top is flipped. On an 841.9 pt page, a
        // heading 100 pt from the top opens at 741.9. A zoom of 0 leaves the viewer's zoom
        // unchanged.
        body += "/Dest [" + ref(layout.pages[page]) + " /XYZ 0 " +
                QByteArray::number(layout.pageHeight - e.top, 'f', 1) + " 0]\n";
        add(number(i), body);
    }
    // The catalog is rewritten under its old number with its old entries, plus /Outlines and a
    // /PageMode that opens the file with the bookmarks shown.
    add(layout.catalog, "/Type /Catalog\n" + layout.catalogBody + "\n/Outlines " + ref(root) +
                            "\n/PageMode /UseOutlines\n");

    const qsizetype xref = pdf.size() + out.size();
    // The section starts with the free entry for object 0, then one subsection per object in
    // sorted order, each offset zero-padded to 10 digits.
    out += "xref\n0 1\n0000000000 65535 f \n";
    std::sort(offsets.begin(), offsets.end());
    for (const auto& [object, offset] : offsets) {
        out += QByteArray::number(object) + " 1\n" +
               QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    }
    // /Size is one past the highest number: root 40 with four entries gives 45. /Prev chains
    // readers back to the original cross-reference table.
    const int size = number(count);
    out += "trailer\n<<\n/Size " + QByteArray::number(size) + "\n/Info " + ref(layout.info) +
           "\n/Root " + ref(layout.catalog) + "\n/Prev " + QByteArray::number(layout.startxref) +
           "\n>>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
    return out;
}

}  // namespace help
