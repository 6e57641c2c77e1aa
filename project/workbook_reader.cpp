#include "project/workbook_reader.h"

#include <cstdint>

#include "project/workbook_helper.h"
#include "project/workbook_parse.h"
#include "project/zip_sizes.h"
#include "text/trim.h"

namespace project {
namespace {

// What the archive may claim to unpack to. The unpacker sizes its buffers by the claim, so a
// few damaged bytes could otherwise ask for gigabytes; a sheet of 10,000 members unpacks to a
// few megabytes.
constexpr std::uint64_t kMaxEntryBytes = 128u << 20;
constexpr std::uint64_t kMaxTotalBytes = 512u << 20;

std::string MissingHelperText() {
    std::string searched;
    for (const auto& folder : WorkbookHelperFolders()) {
        searched += (searched.empty() ? "" : ", ") + folder.string();
    }
    return "Radna knjiga ne može se pročitati: nema pomoćnog programa " +
           std::string(kWorkbookHelperName) + " (traženo u: " + searched +
           "). Instalirajte program ponovno.";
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

WorkbookGrid ReadWorkbookGrid(std::string_view bytes) {
    CheckWorkbookBytes(bytes);
    // The XML parser has read past its buffer on a damaged .xlsx sheet: the parse runs in the
    // helper, so that such a fault ends only the helper. The table fuzzer runs this way too, so
    // that it checks what the programs do; workbook_parse_fuzz parses in its own process.
    const auto helper = FindWorkbookHelper();
    if (!helper) {
        throw WorkbookError(MissingHelperText());
    }
    return RunWorkbookHelper(*helper, bytes);
}

}  // namespace project
