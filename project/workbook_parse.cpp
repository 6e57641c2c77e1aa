#include "project/workbook_parse.h"

#include <exception>
#include <orcus/zip_archive.hpp>
#include <orcus/zip_archive_stream.hpp>
#include <vector>

#include "project/workbook_sheets.h"
#include "project/workbook_xml.h"

namespace project {

void GridBuilder::Put(std::size_t row, std::size_t column, std::string text) {
    if (row >= kMaxSheetRows || column >= kMaxSheetColumns) {
        throw WorkbookError("Radna knjiga ima ćeliju izvan lista.");
    }
    if (text.empty() && (row >= grid_.size() || column >= grid_[row].size())) {
        return;  // an empty cell past the filled ones adds nothing
    }
    CheckRoomFor(1);
    ++filled_;
    if (row >= grid_.size()) {
        grid_.resize(row + 1);
    }
    auto& cells = grid_[row];
    if (column >= cells.size()) {
        cells.resize(column + 1);
    }
    cells[column] = std::move(text);
}

void GridBuilder::CheckRoomFor(std::size_t cells) const {
    if (cells > kMaxFilledCells - filled_) {
        throw WorkbookError("Radna knjiga je oštećena ili prevelika za tablicu elemenata.");
    }
}

WorkbookGrid ParseWorkbook(std::string_view bytes) {
    try {
        orcus::zip_archive_stream_blob stream(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                              bytes.size());
        orcus::zip_archive archive(&stream);
        archive.load();
        const PartReader part = [&archive](std::string_view path) -> std::optional<std::string> {
            std::vector<unsigned char> buffer;
            if (!archive.read_file_entry(path, buffer)) {
                return std::nullopt;
            }
            return workbook_xml::Padded(std::string(buffer.begin(), buffer.end()));
        };
        // An .ods names its kind in the "mimetype" entry; anything else is taken as an .xlsx
        // package, which must then lead to a sheet.
        if (const auto mimetype = part("mimetype")) {
            if (mimetype->find("opendocument.spreadsheet") == std::string::npos) {
                throw WorkbookError(std::string(kNotWorkbookText));
            }
            const auto content = part("content.xml");
            if (!content) {
                throw WorkbookError(std::string(kNotWorkbookText));
            }
            return ReadOdsSheet(*content);
        }
        return ReadXlsxSheet(part);
    } catch (const WorkbookError&) {
        throw;
    } catch (const std::exception&) {
        // The library's own message is English and may quote the file's bytes.
        throw WorkbookError(std::string(kNotWorkbookText));
    }
}

}  // namespace project
