#pragma once

// The system's font configuration, loaded while the program starts.

#include <future>

namespace ui {

// Starts loading the system's font configuration (fontconfig: its configuration files and font
// caches, a third of a bare window's start) on a worker thread, so that it overlaps the start of
// Qt's application object instead of following it when the window lays out its first text.
// Wait for the future before the first widget is built, so that Qt finds the configuration
// loaded and does not load it a second time. A configuration that fails to load is loaded (and
// its failure reported) by Qt as without this.
std::future<void> LoadFontConfigurationInBackground();

}  // namespace ui
