#pragma once

// An icon whose images are read on a worker thread while the program starts.

#include <QIcon>
#include <QImage>

#include <functional>
#include <vector>

namespace ui {

// Starts readImages on a worker thread at once and gives an icon holding its images (each one
// size, added as by QIcon::addPixmap), which waits for them only when it is first drawn or
// asked for its sizes. readImages must be safe on a worker thread (QImage, not QPixmap). The
// icon is never null; one of no images draws nothing and has no sizes. Needs the application
// object; use it on the GUI thread.
QIcon DeferredIcon(std::function<std::vector<QImage>()> readImages);

}  // namespace ui
