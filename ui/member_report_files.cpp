/*
 * Turns a member's cp1250 oznaka into a file-name stem, then claims a unique empty file for its
 * report in the chosen folder.
 */
#include "ui/member_report_files.h"

#include "platform/encoding.h"
#include "platform/file_names.h"
#include "text/free_file.h"

namespace ui {

QString MemberFileStem(std::string_view oznakaCp1250, int row) {
    constexpr int kLongest = 80;
    static const QString refused = QStringLiteral("/\\:*?\"<>|");
    QString stem;
    for (const QChar c : platform::ToQString(oznakaCp1250)) {
        // Control characters, DEL and each character in refused become '_'; for example "S1/2"
        // becomes "S1_2".
        stem += c.unicode() < 0x20 || c.unicode() == 0x7F || refused.contains(c) ? QChar(u'_') : c;
    }
    // The cut to 80 characters comes before the trimming, so the stem can end up shorter than 80.
    stem = stem.left(kLongest);
    while (!stem.isEmpty() && (stem.front().isSpace() || stem.front() == u'.')) {
        stem.remove(0, 1);
    }
    while (!stem.isEmpty() && (stem.back().isSpace() || stem.back() == u'.')) {
        stem.chop(1);
    }
    // The row is 0-based here, so an oznaka that leaves nothing in row 2 gives "element 3".
    return stem.isEmpty() ? QStringLiteral("element %1").arg(row + 1) : stem;
}

std::filesystem::path ClaimMemberReportFile(const std::filesystem::path& folder,
                                            const QString& stem, std::string_view extension) {
    return text::CreateFreeFile(folder / platform::ToPath(stem), extension);
}

}  // namespace ui
