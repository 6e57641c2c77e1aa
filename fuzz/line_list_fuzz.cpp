// The line list's text form is stable: setting a text and reading it back, then doing it again,
// gives the same text, every line ends with CR LF, and nothing after a NUL byte survives.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "text/line_list.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    text::LineList list;
    list.SetText(input);
    const std::string first = list.Text();
    list.SetText(first);
    const std::string second = list.Text();
    if (first != second) {
        std::abort();
    }
    for (const std::string& line : list.Lines()) {
        if (line.find_first_of(std::string_view("\r\n\0", 3)) != std::string::npos) {
            std::abort();
        }
    }
    if (!first.empty() && !first.ends_with("\r\n")) {
        std::abort();
    }
    const auto nul = input.find('\0');
    const std::string_view kept = input.substr(0, nul);
    // The text form holds the same bytes as the input up to any NUL, breaks aside.
    std::string bare;
    for (char c : kept) {
        if (c != '\r' && c != '\n') {
            bare += c;
        }
    }
    std::string bareOut;
    for (char c : first) {
        if (c != '\r' && c != '\n') {
            bareOut += c;
        }
    }
    if (bare != bareOut) {
        std::abort();
    }
    return 0;
}
