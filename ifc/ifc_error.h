#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>

namespace ifc {

// An IFC model that cannot be read or written. what() is a Croatian sentence in UTF-8, meant to
// be shown to the user as it stands; Line() is the file's line it names (1-based, 0 = none).
class IfcError : public std::runtime_error {
public:
    IfcError(const std::string& message, std::size_t line)
        : std::runtime_error(message), line_(line) {}

    std::size_t Line() const noexcept { return line_; }

private:
    std::size_t line_;
};

}  // namespace ifc
