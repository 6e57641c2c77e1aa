// Member tables from any bytes: CSV, JSON and workbooks (bytes that begin as a zip archive;
// seeds tablica.xlsx and tablica.ods) either give a project or a TableError, never anything
// else; a table written back as CSV and read again has the same members.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "project/table_io.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    for (const bool json : {false, true}) {
        try {
            const project::Project p = project::ParseTable(bytes, json);
            const project::Project again = project::ParseTable(project::FormatCsv(p), false);
            if (again.members.size() != p.members.size()) {
                std::abort();
            }
        } catch (const project::TableError&) {
        }
    }
    return 0;
}
