#pragma once

// File names between Qt (QString, as the save dialog gives them) and the native form the
// report layer writes to (bytes of the local encoding, UTF-8 on Linux).

#include <QString>

#include <filesystem>

namespace platform {

// The native path of a file name from Qt; the way back gives the same QString.
std::filesystem::path ToPath(const QString& file);

// The QString of a native path, for Qt's file functions and for showing the name.
QString FromPath(const std::filesystem::path& file);

}  // namespace platform
