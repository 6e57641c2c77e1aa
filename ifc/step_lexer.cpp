/*
 * Scans STEP text at the byte level without parsing values. SkipBlanks passes whitespace and
 * comments, and EndOfString passes a quoted string. EndOfStatement combines them with
 * double-quoted binaries to find the ';' that ends a statement at parenthesis depth zero. Each
 * takes a start offset and returns an end offset, with npos for text cut short.
 */
#include "ifc/step_lexer.h"

#include <cstring>

namespace ifc {

std::size_t SkipBlanks(std::string_view s, std::size_t at) {
    while (at < s.size()) {
        const char c = s[at];
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            ++at;
        } else if (c == '/' && at + 1 < s.size() && s[at + 1] == '*') {
            const std::size_t end = s.find("*/", at + 2);
            // An unclosed comment runs to the end of the text.
            at = end == std::string_view::npos ? s.size() : end + 2;
        } else {
            break;
        }
    }
    return at;
}

std::size_t EndOfString(std::string_view s, std::size_t at) {
    // `at` points at the opening quote; inside, '' is an escaped quote, so the string ends only at
    // a quote not followed by another. Example: for 'it''s' the pair is passed and the offset
    // after the last quote is returned.
    ++at;
    while (true) {
        const void* found = std::memchr(s.data() + at, '\'', s.size() - at);
        if (found == nullptr) {
            return std::string_view::npos;
        }
        at = static_cast<std::size_t>(static_cast<const char*>(found) - s.data()) + 1;
        if (at < s.size() && s[at] == '\'') {
            ++at;
            continue;
        }
        return at;
    }
}

std::size_t EndOfStatement(std::string_view s, std::size_t at, bool& depthError) {
    depthError = false;
    long depth = 0;
    while (at < s.size()) {
        const char c = s[at];
        switch (c) {
            case '\'':
                at = EndOfString(s, at);
                if (at == std::string_view::npos) {
                    return at;
                }
                continue;
            case '"': {
                // Double quotes enclose binary values, which are passed over whole.
                const std::size_t end = s.find('"', at + 1);
                if (end == std::string_view::npos) {
                    return end;
                }
                at = end + 1;
                continue;
            }
            case '/':
                if (at + 1 < s.size() && s[at + 1] == '*') {
                    const std::size_t end = s.find("*/", at + 2);
                    if (end == std::string_view::npos) {
                        return end;
                    }
                    at = end + 2;
                    continue;
                }
                break;
            case '(':
                ++depth;
                break;
            case ')':
                // A ')' below depth zero sets depthError and returns its own offset, not npos.
                if (--depth < 0) {
                    depthError = true;
                    return at;
                }
                break;
            case ';':
                // A ';' inside parentheses, strings or comments does not end the statement.
                if (depth == 0) {
                    return at + 1;
                }
                break;
            default:
                break;
        }
        ++at;
    }
    return std::string_view::npos;
}

}  // namespace ifc
