#include "ui/shared/screen_fit.h"

#include <algorithm>

namespace ui {
namespace {

// One axis: the length is cut to the room there is, then the start moves back just far enough
// for the far end to fit, never before the room's start.
void FitSpan(int& start, int& length, int roomStart, int roomLength) {
    length = std::min(length, roomLength);
    start = std::min(start, roomStart + roomLength - length);
    start = std::max(start, roomStart);
}

}  // namespace

QRect FitIntoArea(const QRect& wanted, const QRect& available) {
    if (available.isEmpty()) {
        return wanted;
    }
    int x = wanted.x();
    int y = wanted.y();
    int width = wanted.width();
    int height = wanted.height();
    FitSpan(x, width, available.x(), available.width());
    FitSpan(y, height, available.y(), available.height());
    return {x, y, width, height};
}

}  // namespace ui
