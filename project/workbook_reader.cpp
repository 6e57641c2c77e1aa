#include "project/workbook_reader.h"

#include <charconv>
#include <cstdint>

#include "project/isolated_run.h"
#include "project/workbook_parse.h"
#include "project/zip_sizes.h"
#include "text/trim.h"

namespace project {
namespace {

using Grid = WorkbookGrid;

// What the archive may claim to unpack to. The reader sizes its buffers by the claim, so a few
// damaged bytes could otherwise ask for gigabytes; a sheet of 10,000 members unpacks to a few
// megabytes.
constexpr std::uint64_t kMaxEntryBytes = 128u << 20;
constexpr std::uint64_t kMaxTotalBytes = 512u << 20;

// The grid as bytes for the way back from the child process: "R" opens a row, each cell is
// its length, ":" and its bytes.
std::string EncodeGrid(const Grid& grid) {
    std::string out;
    for (const auto& row : grid) {
        out += 'R';
        for (const auto& cell : row) {
            out += std::to_string(cell.size()) + ":" + cell;
        }
    }
    return out;
}

Grid DecodeGrid(std::string_view bytes) {
    Grid grid;
    std::size_t at = 0;
    while (at < bytes.size()) {
        if (bytes[at] == 'R') {
            grid.emplace_back();
            ++at;
            continue;
        }
        const std::size_t colon = bytes.find(':', at);
        std::size_t length = 0;
        std::from_chars(bytes.data() + at, bytes.data() + colon, length);
        grid.back().emplace_back(bytes.substr(colon + 1, length));
        at = colon + 1 + length;
    }
    return grid;
}

}  // namespace

bool IsWorkbookName(const std::filesystem::path& file) {
    const std::string ext = text::LowerAscii(file.extension().string());
    return ext == ".xlsx" || ext == ".ods" || ext == ".xls";
}

bool LooksLikeWorkbook(std::string_view bytes) {
    return bytes.substr(0, 4) == std::string_view("PK\x03\x04", 4);
}

bool LooksLikeOldExcel(std::string_view bytes) {
    return bytes.substr(0, 8) == std::string_view("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
}

void CheckWorkbookBytes(std::string_view bytes) {
    if (LooksLikeOldExcel(bytes)) {
        throw WorkbookError(
            "Radna knjiga u starom obliku .xls ne može se pročitati; spremite je kao .xlsx ili "
            ".ods.");
    }
    const auto sizes = ReadZipSizes(bytes);
    if (!sizes) {
        throw WorkbookError(std::string(kNotWorkbookText));
    }
    if (sizes->largest > kMaxEntryBytes || sizes->total > kMaxTotalBytes) {
        throw WorkbookError("Radna knjiga je oštećena ili prevelika za tablicu elemenata.");
    }
}

std::vector<std::vector<std::string>> ReadWorkbookGrid(std::string_view bytes) {
    CheckWorkbookBytes(bytes);
    // The library faults on some damaged files (row or column properties in an .ods style of
    // another family: a null pointer or a failed assertion; an .xlsx sheet on which its XML
    // parser reads past its buffer): such a fault ends only the child process. The table fuzzer
    // runs this way too, so that it checks what the programs do; workbook_parse_fuzz parses in its
    // own process.
    const auto result = RunIsolated([bytes] { return EncodeGrid(ParseWorkbook(bytes)); });
    if (!result) {
        throw WorkbookError(std::string(kNotWorkbookText));
    }
    if (!result->ok) {
        throw WorkbookError(result->output);
    }
    return DecodeGrid(result->output);
}

}  // namespace project
