// The first sheet of an .xlsx workbook (Office Open XML): the package's relationships lead to
// the workbook part, its first sheet, the shared strings and the styles; each cell is read by
// its type (shared string, inline string, formula text, number, true/false, error).
#include <charconv>
#include <map>
#include <stdexcept>
#include <vector>

#include "project/number_format.h"
#include "project/workbook_sheets.h"
#include "project/workbook_xml.h"

namespace project {
namespace {

using workbook_xml::Attributes;

bool EndsWith(std::string_view text, std::string_view tail) {
    return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

// Keeps the trailing slash, so "xl/workbook.xml" gives "xl/"; with no slash it is empty, and
// targets then resolve from the archive root.
std::string_view Folder(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? std::string_view() : path.substr(0, slash + 1);
}

// A relationship's target as a path in the archive: "/xl/a.xml" from the root, "a.xml" or
// "../a.xml" from the folder of the part that names it.
std::string ResolveTarget(std::string_view folder, std::string_view target) {
    // A leading slash means the archive root and is dropped; otherwise the target is appended to
    // the folder, e.g. "xl/" + "../docProps/a.xml".
    std::string path = target.substr(0, 1) == "/" ? std::string(target.substr(1))
                                                  : std::string(folder) + std::string(target);
    std::vector<std::string> parts;
    std::size_t at = 0;
    // Runs up to and including the end, so the last piece after the final slash (or with no slash
    // at all) is taken too; min maps npos to the end.
    while (at <= path.size()) {
        const std::size_t slash = std::min(path.find('/', at), path.size());
        const std::string piece = path.substr(at, slash - at);
        // ".." removes the previous piece and is dropped at the root, so "xl/../../a.xml" resolves
        // to "a.xml"; empty pieces from doubled slashes and "." are skipped.
        if (piece == "..") {
            if (!parts.empty()) {
                parts.pop_back();
            }
        } else if (!piece.empty() && piece != ".") {
            parts.push_back(piece);
        }
        at = slash + 1;
    }
    std::string resolved;
    for (const std::string& piece : parts) {
        resolved += (resolved.empty() ? "" : "/") + piece;
    }
    return resolved;
}

// The whole text must be an integer: from_chars takes no leading blanks or plus sign, and trailing
// characters or an absent attribute (empty text) give nullopt.
std::optional<long long> WholeNumber(std::string_view text) {
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// A part's relationships: their type and target, by id.
struct Relationship {
    std::string type;
    std::string target;
};

// Handler for a .rels part that keeps every Relationship element by its Id, whatever its prefix; a
// repeated Id keeps the last one read.
class Relationships {
public:
    void Open(std::string_view, std::string_view name, const Attributes& a) {
        if (name == "Relationship") {
            entries_[std::string(a.Get("", "Id"))] = {std::string(a.Get("", "Type")),
                                                      std::string(a.Get("", "Target"))};
        }
    }
    void Close(std::string_view, std::string_view) {}
    void Text(std::string_view) {}

    // The target of the first relationship whose type ends with `typeTail`, or empty.
    std::string_view TargetOfType(std::string_view typeTail) const {
        // Entries are walked in the map's Id order, so among several matches the smallest Id as
        // text wins ("rId10" comes before "rId2").
        for (const auto& [id, entry] : entries_) {
            if (EndsWith(entry.type, typeTail)) {
                return entry.target;
            }
        }
        return {};
    }
    std::string_view TargetOfId(std::string_view id) const {
        const auto found = entries_.find(std::string(id));
        // An unknown or empty id gives an empty view, which ReadXlsxSheet treats as no sheet.
        return found == entries_.end() ? std::string_view()
                                       : std::string_view(found->second.target);
    }

private:
    std::map<std::string, Relationship> entries_;
};

// workbook.xml: the 1904 calendar flag and the relationship id of the first sheet.
class WorkbookPart {
public:
    void Open(std::string_view, std::string_view name, const Attributes& a) {
        if (name == "workbookPr") {
            const std::string_view flag = a.Get("", "date1904");
            // Only "1" and "true" select the 1904 calendar; any other value, or no attribute,
            // leaves it off.
            date1904 = flag == "1" || flag == "true";
        } else if (name == "sheet" && firstSheet.empty()) {
            firstSheet = a.GetAnyPrefix("id");  // r:id, whatever the prefix
        }
    }
    void Close(std::string_view, std::string_view) {}
    void Text(std::string_view) {}

    bool date1904 = false;
    std::string firstSheet;
};

// Text of a string item (<si> or <is>): its <t> and the <t> of its runs, phonetic hints
// (<rPh>) left out.
class StringItem {
public:
    // phonetic_ counts the open rPh elements, so a <t> nested in one is never collected.
    void Open(std::string_view name) {
        if (name == "rPh") {
            ++phonetic_;
        } else if (name == "t" && phonetic_ == 0) {
            inText_ = true;
        }
    }
    void Close(std::string_view name) {
        if (name == "rPh") {
            --phonetic_;
        } else if (name == "t") {
            inText_ = false;
        }
    }
    void Text(std::string_view text) {
        if (inText_) {
            text_ += text;
        }
    }
    // Also resets the state, so one StringItem serves each item in turn and leftovers from a
    // broken item do not reach the next.
    std::string Take() {
        inText_ = false;
        phonetic_ = 0;
        return std::move(text_);
    }

private:
    std::string text_;
    bool inText_ = false;
    int phonetic_ = 0;
};

class SharedStringsPart {
public:
    void Open(std::string_view, std::string_view name, const Attributes&) {
        if (name == "si") {
            inItem_ = true;
        } else if (inItem_) {
            item_.Open(name);
        }
    }
    void Close(std::string_view, std::string_view name) {
        // Each <si> adds exactly one string, empty ones included, so a shared-string index is its
        // position in strings.
        if (name == "si") {
            inItem_ = false;
            strings.push_back(item_.Take());
        } else if (inItem_) {
            item_.Close(name);
        }
    }
    void Text(std::string_view text) {
        if (inItem_) {
            item_.Text(text);
        }
    }

    std::vector<std::string> strings;

private:
    StringItem item_;
    bool inItem_ = false;
};

// styles.xml: the number format code of each cell format (<cellXfs><xf numFmtId>).
class StylesPart {
public:
    void Open(std::string_view, std::string_view name, const Attributes& a) {
        // Custom format codes are kept by their id; a numFmt without a whole-number id is ignored.
        if (name == "numFmt") {
            if (const auto id = WholeNumber(a.Get("", "numFmtId"))) {
                codes_[*id] = a.Get("", "formatCode");
            }
        } else if (name == "cellXfs") {
            inCellFormats_ = true;
        } else if (name == "xf" && inCellFormats_) {
            formatIds_.push_back(WholeNumber(a.Get("", "numFmtId")).value_or(0));
        }
    }
    void Close(std::string_view, std::string_view name) {
        if (name == "cellXfs") {
            inCellFormats_ = false;
        }
    }
    void Text(std::string_view) {}

    // The number format code of cell format `index` ("General" when there is none).
    std::string_view Code(std::size_t index) const {
        if (index >= formatIds_.size()) {
            return "General";
        }
        const long long id = formatIds_[index];
        // A custom code takes precedence over a built-in one with the same id. Ids 0 to 49 then go
        // to BuiltInNumberFormat, and anything still unknown falls back to General.
        if (const auto found = codes_.find(id); found != codes_.end()) {
            return found->second;
        }
        const std::string_view builtIn =
            id >= 0 && id < 50 ? BuiltInNumberFormat(static_cast<int>(id)) : std::string_view();
        return builtIn.empty() ? "General" : builtIn;
    }

private:
    std::map<long long, std::string> codes_;
    std::vector<long long> formatIds_;
    bool inCellFormats_ = false;
};

// "B7" as zero-based row 6, column 1 (the "$" of an absolute address allowed).
std::optional<std::pair<std::size_t, std::size_t>> CellAddress(std::string_view address) {
    std::size_t i = 0;
    std::size_t column = 0;
    std::size_t row = 0;
    // Capital letters give the column in base 26 with A as 1: "AA" is 1*26+1 = 27, which is column
    // 26 zero-based. The check after each letter stops the sum once it passes kMaxSheetColumns.
    for (; i < address.size() && address[i] >= 'A' && address[i] <= 'Z'; ++i) {
        column = column * 26 + static_cast<std::size_t>(address[i] - 'A' + 1);
        if (column > kMaxSheetColumns) {
            return std::nullopt;
        }
    }
    // Digits build the row the same way, stopping once it passes kMaxSheetRows.
    for (; i < address.size() && address[i] >= '0' && address[i] <= '9'; ++i) {
        row = row * 10 + static_cast<std::size_t>(address[i] - '0');
        if (row > kMaxSheetRows) {
            return std::nullopt;
        }
    }
    // Anything after the digits, a lowercase letter or a missing part rejects the address, so "B7"
    // gives (6, 1) but "b7" or "B" gives nullopt.
    if (i != address.size() || column == 0 || row == 0) {
        return std::nullopt;
    }
    return std::pair{row - 1, column - 1};
}

// Handler for the sheet part. It tracks the current row and column and collects a cell's value or
// inline string while inside <c>. When the cell closes, it puts each non-empty text into the
// GridBuilder. It holds references to the shared strings and styles, which must outlive it.
class SheetPart {
public:
    SheetPart(const std::vector<std::string>& strings, const StylesPart& styles, bool date1904)
        : strings_(strings), styles_(styles), date1904_(date1904) {}

    void Open(std::string_view, std::string_view name, const Attributes& a) {
        // Inside a cell only <v>, <is> and the elements of an inline string matter; a formula <f>
        // and any other element are ignored.
        if (inCell_) {
            if (name == "v") {
                inValue_ = true;
            } else if (name == "is") {
                inInline_ = true;
            } else if (inInline_) {
                inline_.Open(name);
            }
        } else if (name == "row") {
            const auto number = WholeNumber(a.Get("", "r"));
            // A row without a usable r follows the previous one; row_ starts at the largest
            // size_t, so the first such row wraps to 0.
            row_ = number && *number > 0 ? static_cast<std::size_t>(*number - 1) : row_ + 1;
            // Reset so that a first cell without r, incremented in OpenCell, wraps to column 0.
            column_ = static_cast<std::size_t>(-1);
        } else if (name == "c") {
            OpenCell(a);
        }
    }

    void Close(std::string_view, std::string_view name) {
        if (!inCell_) {
            return;
        }
        if (name == "c") {
            CloseCell();
        } else if (name == "v") {
            inValue_ = false;
        } else if (name == "is") {
            inInline_ = false;
        } else if (inInline_) {
            inline_.Close(name);
        }
    }

    void Text(std::string_view text) {
        if (inValue_) {
            value_ += text;
        } else if (inInline_) {
            inline_.Text(text);
        }
    }

    WorkbookGrid Take() { return grid_.Take(); }

private:
    void OpenCell(const Attributes& a) {
        // Only the column comes from the address, and the row stays the one set by <row>; an r
        // that does not parse stops the whole read.
        if (a.Has("", "r")) {
            const auto address = CellAddress(a.Get("", "r"));
            if (!address) {
                throw WorkbookError("Radna knjiga ima neispravnu adresu ćelije.");
            }
            column_ = address->second;
        } else {
            ++column_;
        }
        inCell_ = true;
        type_ = a.Get("", "t");
        // A missing or unreadable style counts as 0; a negative one becomes a huge index, which
        // StylesPart::Code answers with General.
        style_ = static_cast<std::size_t>(WholeNumber(a.Get("", "s")).value_or(0));
        value_.clear();
        inline_.Take();
    }

    std::string CellText() {
        if (type_ == "inlineStr") {
            return inline_.Take();
        }
        if (type_ == "s") {
            // An index that is not a whole number, or that lies outside the table, gives empty
            // text, so the cell is left out.
            const auto index = WholeNumber(value_);
            return index && *index >= 0 && static_cast<std::size_t>(*index) < strings_.size()
                       ? strings_[static_cast<std::size_t>(*index)]
                       : std::string();
        }
        if (type_ == "b") {
            // "1" or "true" shows as da, an empty value stays empty, and any other value shows as
            // ne.
            return value_ == "1" || value_ == "true" ? "da" : value_.empty() ? "" : "ne";
        }
        if (type_ == "str" || type_ == "e" || type_ == "d" || value_.empty()) {
            return value_;  // formula text, an error (#DIV/0!), an ISO date as written
        }
        double number = 0;
        const auto [end, error] =
            std::from_chars(value_.data(), value_.data() + value_.size(), number);
        // A value that is not wholly a number is shown as written.
        if (error != std::errc() || end != value_.data() + value_.size()) {
            return value_;
        }
        // ShownNumberText formats the number with the cell's code and the workbook's calendar;
        // when it gives nothing, GeneralNumberText does.
        return ShownNumberText(number, styles_.Code(style_), date1904_)
            .value_or(GeneralNumberText(number));
    }

    void CloseCell() {
        inCell_ = false;
        inValue_ = false;
        inInline_ = false;
        std::string text = CellText();
        // Empty texts are never put, which keeps the grid's trailing rows and cells trimmed; Put
        // may still throw past the sheet limits or kMaxFilledCells.
        if (!text.empty()) {
            grid_.Put(row_, column_, std::move(text));
        }
    }

    const std::vector<std::string>& strings_;
    const StylesPart& styles_;
    bool date1904_;
    GridBuilder grid_;
    std::size_t row_ = static_cast<std::size_t>(-1);
    std::size_t column_ = static_cast<std::size_t>(-1);
    bool inCell_ = false;
    bool inValue_ = false;
    bool inInline_ = false;
    std::string type_;
    std::size_t style_ = 0;
    std::string value_;
    StringItem inline_;
};

template <typename Reader>
void ReadPart(const PartReader& part, const std::string& path, Reader& reader) {
    // An empty path stands for a target that was never named. Both it and a part absent from the
    // archive leave the reader as constructed, so later steps see its defaults.
    if (path.empty()) {
        return;
    }
    if (const auto xml = part(path)) {
        workbook_xml::Parse(*xml, reader);
    }
}

std::string RelationshipsPath(std::string_view partPath) {
    const std::string_view folder = Folder(partPath);
    // Gives the .rels part beside a part: "xl/workbook.xml" becomes "xl/_rels/workbook.xml.rels".
    return std::string(folder) + "_rels/" + std::string(partPath.substr(folder.size())) + ".rels";
}

}  // namespace

WorkbookGrid ReadXlsxSheet(const PartReader& part) {
    Relationships package;
    ReadPart(part, "_rels/.rels", package);
    // The transitional and the strict relationship types both end in "/officeDocument"; without
    // either, the usual workbook path is tried.
    const std::string_view officeDocument = package.TargetOfType("/officeDocument");
    const std::string workbookPath =
        officeDocument.empty() ? "xl/workbook.xml" : ResolveTarget("", officeDocument);

    WorkbookPart workbook;
    ReadPart(part, workbookPath, workbook);
    Relationships links;
    ReadPart(part, RelationshipsPath(workbookPath), links);
    // A missing workbook part or relationships part leaves firstSheet or links empty, and both
    // cases end here as no sheet.
    const std::string_view sheetTarget = links.TargetOfId(workbook.firstSheet);
    if (sheetTarget.empty()) {
        throw std::runtime_error("no sheet");
    }
    const std::string_view folder = Folder(workbookPath);

    SharedStringsPart strings;
    const std::string_view stringsTarget = links.TargetOfType("/sharedStrings");
    // Shared strings and styles are optional: without them, "s" cells come out empty and numbers
    // use General.
    ReadPart(part, stringsTarget.empty() ? "" : ResolveTarget(folder, stringsTarget), strings);
    StylesPart styles;
    const std::string_view stylesTarget = links.TargetOfType("/styles");
    ReadPart(part, stylesTarget.empty() ? "" : ResolveTarget(folder, stylesTarget), styles);

    // Unlike the other parts, a missing sheet part is an error.
    const auto sheetXml = part(ResolveTarget(folder, sheetTarget));
    if (!sheetXml) {
        throw std::runtime_error("no sheet");
    }
    // strings and styles are locals declared above, so they outlive sheet, which holds references
    // to them.
    SheetPart sheet(strings.strings, styles, workbook.date1904);
    workbook_xml::Parse(*sheetXml, sheet);
    return sheet.Take();
}

}  // namespace project
