/*
 * Builds the replaced text in one pass, appending the gap before each match and then `to`.
 */
#include "text/replace.h"

namespace text {

std::string ReplaceAll(std::string_view s, std::string_view from, std::string_view to) {
    if (from.empty()) {
        return std::string(s);
    }
    std::string out;
    out.reserve(s.size());
    std::size_t start = 0;
    for (std::size_t hit = s.find(from); hit != std::string_view::npos; hit = s.find(from, start)) {
        out.append(s.substr(start, hit - start));
        out.append(to);
        // Resuming after the match means "aaa" with from "aa" replaces only the first pair, giving
        // to + "a".
        start = hit + from.size();
    }
    out.append(s.substr(start));
    return out;
}

}  // namespace text
