/*
 * Finds the manual and looks up pages in it by scanning the raw PDF bytes with regular
 * expressions, without parsing the file. One pass finds the first bookmark whose decoded title
 * holds the text and reads the object number of its destination. A second pass lists the page
 * objects under the first "/Type /Pages" node with a /Kids array, and the position of that object
 * number in the list is the page.
 */
#include "ui/shared/manual.h"

#include <QFile>
#include <QRegularExpression>

#include "platform/data_files.h"
#include "ui/shared/message_box.h"

namespace ui {

std::optional<QString> FindManual(QWidget* owner, const QStringList& folders) {
    auto manual = platform::FindDataFile(QStringLiteral("help.pdf"), folders);
    if (!manual) {
        ShowPlainMessage(owner, platform::MissingManualMessage(folders));
    }
    return manual;
}

std::optional<int> OutlinePage(const QByteArray& pdf, const QString& title) {
    // Latin-1 maps each byte to one character, so binary content passes through the matching
    // unchanged.
    const QString text = QString::fromLatin1(pdf);
    // A bookmark: its title as UTF-16 hex, then its other keys, then its destination page.
    static const QRegularExpression bookmark(
        QStringLiteral("/Title <([0-9A-Fa-f]+)>[^\\]]*?/Dest \\[(\\d+) 0 R"));
    QString target;
    for (auto it = bookmark.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QByteArray utf16 = QByteArray::fromHex(m.captured(1).toLatin1());
        QString name;
        // Skips a leading FE FF mark and reads big-endian pairs, dropping an odd last byte:
        // "FEFF00480069" gives "Hi".
        for (qsizetype i = utf16.startsWith("\xFE\xFF") ? 2 : 0; i + 1 < utf16.size(); i += 2) {
            name += QChar(static_cast<char16_t>((static_cast<unsigned char>(utf16[i]) << 8) |
                                                static_cast<unsigned char>(utf16[i + 1])));
        }
        // A case-sensitive substring match; the first bookmark that matches wins.
        if (name.contains(title)) {
            target = m.captured(2);
            break;
        }
    }
    // The pages in order: the one page tree node's kids.
    static const QRegularExpression tree(
        QStringLiteral("/Type /Pages\\s*/Kids\\s*\\[([^\\]]*)\\]"));
    const QRegularExpressionMatch kids = tree.match(text);
    // No matching bookmark, or no page tree of this shape, gives nothing.
    if (target.isEmpty() || !kids.hasMatch()) {
        return std::nullopt;
    }
    static const QRegularExpression reference(QStringLiteral("(\\d+) 0 R"));
    int page = 0;
    // page advances once per reference: with kids "12 0 R 15 0 R" and target "15", the result is
    // 1.
    for (auto it = reference.globalMatch(kids.captured(1)); it.hasNext(); ++page) {
        if (it.next().captured(1) == target) {
            return page;
        }
    }
    return std::nullopt;
}

std::optional<int> OutlinePageOfFile(const QString& file, const QString& title) {
    QFile pdf(file);
    // A file that cannot be opened gives nothing, with no message.
    if (!pdf.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    return OutlinePage(pdf.readAll(), title);
}

}  // namespace ui
