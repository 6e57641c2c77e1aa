/*
 * Byte-level text helpers that trim blanks and control bytes from both ends and change the case of
 * ASCII letters only, leaving bytes above 127 untouched.
 */
#include "text/trim.h"

namespace text {
namespace {

bool IsBlankOrControl(char c) {
    // The unsigned cast keeps bytes of 128 and up, such as Windows-1250 letters, from counting as
    // control characters through a negative char.
    return static_cast<unsigned char>(c) <= 32;
}

}  // namespace

std::string TrimControl(std::string_view s) {
    std::size_t first = 0;
    std::size_t last = s.size();
    while (first < last && IsBlankOrControl(s[first])) {
        ++first;
    }
    while (last > first && IsBlankOrControl(s[last - 1])) {
        --last;
    }
    return std::string(s.substr(first, last - first));
}

std::string UpperAscii(std::string_view s) {
    std::string out(s);
    for (char& c : out) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return out;
}

std::string LowerAscii(std::string_view s) {
    std::string out(s);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return out;
}

}  // namespace text
