// Workbook bytes (seeds: the test workbooks, .xlsx and .ods) parsed in the fuzzer's own
// process, so that the parse is covered and a fault inside it shows: the checks and the parse
// either give the first sheet's grid or a WorkbookError, never anything else; the grid goes
// through the helper's answer and back unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "project/workbook_parse.h"
#include "project/workbook_wire.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    try {
        project::CheckWorkbookBytes(bytes);
        const project::WorkbookGrid grid = project::ParseWorkbook(bytes);
        if (project::DecodeAnswer(project::EncodeGridAnswer(grid), "") != grid) {
            std::abort();
        }
    } catch (const project::WorkbookError&) {
    }
    return 0;
}
