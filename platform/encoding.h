#pragma once

#include <QString>

#include <string>
#include <string_view>

namespace platform {

// A Windows-1250 text as a QString, for a label, an edit box or a message box. The five bytes
// the code page leaves unassigned become U+FFFD.
QString ToQString(std::string_view cp1250);

// The Windows-1250 bytes of a QString. A character the code page lacks becomes "?" (never the
// substitute byte 0x1A, which trimming would silently drop), so "16Δ" fails where digits are
// expected instead of passing as 16.
std::string FromQString(const QString& s);

}  // namespace platform
