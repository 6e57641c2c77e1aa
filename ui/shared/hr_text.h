#pragma once

// The program's Windows-1250 texts on screen.

#include <QString>

#include <string_view>

#include "platform/encoding.h"

namespace ui {

// A Windows-1250 text (a "…"_w literal or a calculated text) as a QString for a label, a box or
// a title; the code page's five unassigned bytes become U+FFFD.
inline QString Hr(std::string_view cp1250) {
    return platform::ToQString(cp1250);
}

}  // namespace ui
