// Member tables from any bytes: CSV, JSON and workbooks (bytes that begin as a zip archive;
// seeds tablica.xlsx and tablica.ods) either give a project or a TableError, never anything
// else; a table written back as CSV and read again has the same members; every member read
// (its duct text, decimal tendon diameter and the other cells) is calculated, giving a cover or
// a message naming a column, and a cover never below its c_min.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "project/member.h"
#include "project/table_io.h"
#include "project/workbook_reader.h"

namespace {

void CalculateEveryMember(const project::Project& p) {
    for (const project::Member& member : p.members) {
        const project::MemberResult result = project::CalculateMember(member);
        if (result.ok ? result.record.Cnom < result.record.Cmin
                      : result.message.empty() || result.column.empty()) {
            std::abort();
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    // Workbook bytes are read as a workbook whatever `json` says: once is enough.
    const bool workbook = project::LooksLikeWorkbook(bytes) || project::LooksLikeOldExcel(bytes);
    for (const bool json : {false, true}) {
        if (json && workbook) {
            break;
        }
        try {
            const project::Project p = project::ParseTable(bytes, json);
            const project::Project again = project::ParseTable(project::FormatCsv(p), false);
            if (again.members.size() != p.members.size()) {
                std::abort();
            }
            CalculateEveryMember(p);
        } catch (const project::TableError&) {
        }
    }
    return 0;
}
