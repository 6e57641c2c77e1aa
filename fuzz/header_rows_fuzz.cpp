// The header rows of a table on arbitrary bytes: RtfHeaderRows reads them as RTF, MarkHeaderRows
// as a DOCX body with the first bytes choosing how many rows of which table to mark. A marked
// body only grows, and marking no row gives the body back unchanged.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "conversion/header_rows.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    conversion::RtfHeaderRows(input);
    if (size == 0) {
        return 0;
    }
    const std::size_t tables = std::min<std::size_t>(data[0] % 4, size - 1);
    std::vector<std::size_t> rows;
    for (std::size_t i = 1; i <= tables; ++i) {
        rows.push_back(data[i] % 3);
    }
    const std::string_view body = input.substr(tables + 1);
    if (const auto marked = conversion::MarkHeaderRows(body, rows);
        marked && marked->size() < body.size()) {
        std::abort();
    }
    const std::vector<std::size_t> none(rows.size(), 0);
    if (const auto same = conversion::MarkHeaderRows(body, none); same && *same != body) {
        std::abort();
    }
    return 0;
}
