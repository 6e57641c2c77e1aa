/*
 * Converts between Windows-1250 strings and QString by way of UTF-8. The code-page work is left to
 * text::Cp1250ToUtf8 and text::Utf8ToCp1250.
 */
#include "platform/encoding.h"

#include <QByteArray>

#include "text/encoding.h"

namespace platform {

QString ToQString(std::string_view cp1250) {
    const std::string utf8 = text::Cp1250ToUtf8(cp1250);
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

std::string FromQString(const QString& s) {
    const QByteArray utf8 = s.toUtf8();
    return text::Utf8ToCp1250(
        std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
}

}  // namespace platform
