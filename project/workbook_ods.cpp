// The first sheet of an .ods workbook (OpenDocument content.xml). A cell keeps both its value
// and the text it shows (<text:p>); numbers are read from the value, every other kind from the
// shown text, so that a date, a percentage or a currency reads as a person sees it.
#include <charconv>
#include <stdexcept>
#include <vector>

#include "project/number_format.h"
#include "project/workbook_sheets.h"
#include "project/workbook_xml.h"

namespace project {
namespace {

using workbook_xml::Attributes;

// Reads a repeat count such as "3" as 3. Text that is not wholly decimal digits, or that reads as
// zero, gives `fallback`. A larger value is cut to `cap`, so "5000000" with cap 1000 gives 1000.
std::size_t Count(std::string_view text, std::size_t fallback, std::size_t cap) {
    std::size_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value == 0) {
        return fallback;
    }
    return std::min(value, cap);
}

// Receives the element events of workbook_xml::Parse through Open, Close and Text. `depth_` counts
// open elements, and `skipUntil_` holds the depth of an element whose whole subtree is ignored.
class OdsSheet {
public:
    void Open(std::string_view prefix, std::string_view name, const Attributes& attributes) {
        // Raised before any early return, so that Close's decrement always matches and the depth
        // comparisons stay aligned.
        ++depth_;
        if (skipUntil_ != 0 || done_) {
            return;
        }
        if (name == "spreadsheet" && prefix == "office") {
            spreadsheet_ = true;
        } else if (!spreadsheet_) {
            return;
        } else if (name == "table" && prefix == "table" && tableDepth_ == 0) {
            tableDepth_ = depth_;
        } else if (tableDepth_ == 0) {
            return;
        } else if (inCell_) {
            OpenInCell(prefix, name, attributes);
        } else if (name == "table-row") {
            // A row with number-rows-repeated="3" is written three times by CloseRow. The column
            // and the collected cells start afresh for each row element.
            rowRepeat_ = Count(attributes.Get("table", "number-rows-repeated"), 1, kMaxSheetRows);
            column_ = 0;
            cells_.clear();
        } else if (name == "table-cell" || name == "covered-table-cell") {
            OpenCell(attributes);
        }
    }

    void Close(std::string_view prefix, std::string_view name) {
        // The close of the element that began a skip ends the skip. Nothing inside it reached the
        // cell.
        if (skipUntil_ == depth_) {
            skipUntil_ = 0;
        } else if (skipUntil_ == 0 && !done_ && tableDepth_ != 0) {
            if (depth_ == tableDepth_) {
                done_ = true;  // only the first sheet is read
            } else if (inCell_ && depth_ == cellDepth_) {
                CloseCell();
            } else if (inCell_ && name == "p" && prefix == "text") {
                --paragraphDepth_;
            } else if (!inCell_ && name == "table-row") {
                CloseRow();
            }
        }
        --depth_;
    }

    void Text(std::string_view text) {
        if (inCell_ && skipUntil_ == 0 && paragraphDepth_ > 0) {
            shown_ += text;
        }
    }

    // Without an office:spreadsheet element this throws a plain runtime_error. ParseWorkbook turns
    // that into WorkbookError with kNotWorkbookText.
    WorkbookGrid Take() {
        if (!spreadsheet_) {
            throw std::runtime_error("no spreadsheet");
        }
        return grid_.Take();
    }

private:
    void OpenCell(const Attributes& attributes) {
        inCell_ = true;
        cellDepth_ = depth_;
        cellRepeat_ =
            Count(attributes.Get("table", "number-columns-repeated"), 1, kMaxSheetColumns);
        type_ = attributes.Get("office", "value-type");
        value_ = attributes.Get("office", "value");
        boolean_ = attributes.Get("office", "boolean-value");
        // LibreOffice marks a formula's error result (kept as the number 0) in its own namespace.
        errorShown_ = attributes.Get("calcext", "value-type") == "error";
        hasStringValue_ = attributes.Has("office", "string-value");
        stringValue_ = attributes.Get("office", "string-value");
        shown_.clear();
        paragraphs_ = 0;
        paragraphDepth_ = 0;
    }

    void OpenInCell(std::string_view prefix, std::string_view name, const Attributes& attributes) {
        if (name == "annotation" || prefix == "draw" || name == "table-cell" ||
            name == "table-row") {
            skipUntil_ = depth_;  // a comment, a drawing or a nested table: not the cell's text
        } else if (name == "p" && prefix == "text") {
            // A cell's second and later paragraphs are joined to the earlier ones with a newline.
            // For example, "a" and "b" become "a\nb".
            if (paragraphs_++ > 0) {
                shown_ += '\n';
            }
            ++paragraphDepth_;
        } else if (paragraphDepth_ == 0) {
            return;
        } else if (name == "s") {
            // text:s stands for text:c spaces, one when the count is absent. The count is capped
            // at 1000.
            shown_.append(Count(attributes.Get("text", "c"), 1, 1000), ' ');
        } else if (name == "tab") {
            shown_ += '\t';
        } else if (name == "line-break") {
            shown_ += '\n';
        }
    }

    // A float cell is taken from office:value rather than from its displayed decimals, so "15.70"
    // shown for 15.7 reads as GeneralNumberText(15.7). A value that does not parse falls back to
    // the shown text.
    std::string CellText() const {
        if (errorShown_) {
            return shown_;  // #DIV/0!, whatever value the formula's result is kept as
        }
        if (type_ == "float") {
            double value = 0;
            const auto [end, error] =
                std::from_chars(value_.data(), value_.data() + value_.size(), value);
            if (error == std::errc() && end == value_.data() + value_.size()) {
                return GeneralNumberText(value);
            }
            return shown_;
        }
        if (type_ == "boolean") {
            // A boolean value outside true/false keeps the shown text.
            return boolean_ == "true" ? "da" : boolean_ == "false" ? "ne" : shown_;
        }
        if (type_ == "string" && hasStringValue_) {
            return stringValue_;
        }
        return shown_;  // a date, time, percentage, currency, text or an error
    }

    void CloseCell() {
        inCell_ = false;
        std::string text = CellText();
        // An empty cell stores nothing, but its repeat still moves `column_`. For example, 1000
        // repeated empty cells shift the next cell to column_ + 1000.
        if (!text.empty()) {
            for (std::size_t i = 0; i < cellRepeat_; ++i) {
                cells_.emplace_back(column_ + i, text);
            }
        }
        column_ += cellRepeat_;
    }

    void CloseRow() {
        if (!cells_.empty()) {
            // The whole repeated block is checked against the cell limit before any Put. A row
            // repeated many times therefore fails at once instead of after filling part of the
            // grid.
            grid_.CheckRoomFor(rowRepeat_ * cells_.size());
            for (std::size_t r = 0; r < rowRepeat_; ++r) {
                for (const auto& [column, text] : cells_) {
                    grid_.Put(row_ + r, column, text);
                }
            }
        }
        row_ += rowRepeat_;
    }

    GridBuilder grid_;
    std::size_t depth_ = 0;
    std::size_t skipUntil_ = 0;
    std::size_t tableDepth_ = 0;
    bool spreadsheet_ = false;
    bool done_ = false;

    std::size_t row_ = 0;
    std::size_t rowRepeat_ = 1;
    std::size_t column_ = 0;
    std::vector<std::pair<std::size_t, std::string>> cells_;

    bool inCell_ = false;
    std::size_t cellDepth_ = 0;
    std::size_t cellRepeat_ = 1;
    std::string type_;
    std::string value_;
    std::string boolean_;
    bool errorShown_ = false;
    bool hasStringValue_ = false;
    std::string stringValue_;
    std::string shown_;
    int paragraphs_ = 0;
    int paragraphDepth_ = 0;
};

}  // namespace

// Parses the content.xml text and returns the first table's grid. It throws when no spreadsheet
// element was found.
WorkbookGrid ReadOdsSheet(const std::string& contentXml) {
    OdsSheet sheet;
    workbook_xml::Parse(contentXml, sheet);
    return sheet.Take();
}

}  // namespace project
