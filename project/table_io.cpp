#include "project/table_io.h"

#include <algorithm>
#include <array>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>

#include "project/column_titles.h"
#include "project/csv.h"
#include "project/flag_cell.h"
#include "project/member_columns.h"
#include "project/workbook_reader.h"
#include "text/encoding.h"
#include "text/file_error.h"
#include "text/file_io.h"
#include "text/trim.h"

namespace project {
namespace {

constexpr std::size_t kColumnCount = kMemberColumns.size();

// The header name of column c (kMemberColumns).
const char* Key(std::size_t c) {
    return kMemberColumns[c].key;
}

// The optional columns are written only when a member uses them, so that a table without them
// is written back exactly as before.
bool IsOptional(std::size_t c) {
    return kMemberColumns[c].presence == Presence::Optional;
}

bool IsRequired(std::size_t c) {
    return kMemberColumns[c].presence == Presence::Required;
}

constexpr const char* kProjectKey = "projekt";
constexpr const char* kAuthorKey = "autor";
constexpr const char* kParametersKey = "parametri";
constexpr const char* kEditionKey = "izdanje";

std::string* Cell(Member& m, std::size_t column) {
    return &CellOf(m, kMemberColumns[column]);
}

const std::string& Cell(const Member& m, std::size_t column) {
    return CellOf(m, kMemberColumns[column]);
}

// A header name (Windows-1250) reduced for comparison: ASCII lower case, Croatian letters
// without their diacritics, blanks, "_" and "-" dropped ("Vijek 100" and "vijek_100" match).
std::string HeaderKeyCp1250(std::string_view cp1250) {
    std::string key;
    for (const char ch : text::TrimControl(cp1250)) {
        const auto b = static_cast<unsigned char>(ch);
        switch (b) {
            case 0xE8:
            case 0xC8:
            case 0xE6:
            case 0xC6:
                key += 'c';
                break;  // č Č ć Ć
            case 0x9A:
            case 0x8A:
                key += 's';
                break;  // š Š
            case 0x9E:
            case 0x8E:
                key += 'z';
                break;  // ž Ž
            case 0xF0:
            case 0xD0:
                key += 'd';
                break;  // đ Đ
            case ' ':
            case '_':
            case '-':
                break;
            default:
                key += (ch >= 'A' && ch <= 'Z') ? static_cast<char>(ch - 'A' + 'a') : ch;
        }
    }
    return key;
}

// A header name (UTF-8) reduced for comparison as HeaderKeyCp1250 does.
std::string HeaderKey(std::string_view utf8) {
    return HeaderKeyCp1250(text::Utf8ToCp1250(utf8));
}

// A result column of the project window: its cells are worked out, so a table copied from the
// window is read without them.
constexpr int kResultColumn = -2;

// The header key of each column name, then of each of the window's titles, and the column it
// names, kResultColumn for a result column (column_titles.h), then the further spellings of a
// column; the first match wins.
const std::vector<std::pair<std::string, int>>& HeaderKeys() {
    static const std::vector<std::pair<std::string, int>> keys = [] {
        std::vector<std::pair<std::string, int>> k;
        for (std::size_t i = 0; i < kColumnCount; ++i) {
            k.emplace_back(HeaderKey(Key(i)), static_cast<int>(i));
        }
        for (std::size_t i = 0; i < kColumnCount; ++i) {
            k.emplace_back(HeaderKey(kMemberColumns[i].title), static_cast<int>(i));
        }
        for (const char* title : kResultColumnTitles) {
            k.emplace_back(HeaderKey(title), kResultColumn);
        }
        for (const char* title : kComparisonColumnTitles) {
            k.emplace_back(HeaderKey(title), kResultColumn);
        }
        // HeaderKey takes the UTF-8 title itself: converted twice, "č" would no longer match.
        for (const char* title : {kUsedDeviationTitle, kMessageTitle}) {
            k.emplace_back(HeaderKey(title), kResultColumn);
        }
        for (const char* title : kFormerResultColumnTitles) {
            k.emplace_back(HeaderKey(title), kResultColumn);
        }
        for (std::size_t i = 0; i < kColumnCount; ++i) {
            for (const char* spelling : kMemberColumns[i].spellings) {
                if (spelling != nullptr) {
                    k.emplace_back(HeaderKey(spelling), static_cast<int>(i));
                }
            }
        }
        return k;
    }();
    return keys;
}

// The column index of a header name, kResultColumn for a window's result column, or -1.
int ColumnOf(std::string_view name) {
    const std::string key = HeaderKey(name);
    for (const auto& [known, column] : HeaderKeys()) {
        if (key == known) {
            return column;
        }
    }
    return -1;
}

// A column the program does not use (an engineer's notes): kept, not read. Header cells
// of such columns are marked kExtraColumn - k, k counting them from 0.
constexpr int kExtraColumn = -3;

// The edit distance (insertions, deletions, substitutions) of two header keys.
std::size_t EditDistance(std::string_view a, std::string_view b) {
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) {
        row[j] = j;
    }
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t above = row[j];
            row[j] =
                std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0u : 1u)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

// Differences up to which an unknown header name is taken for a misspelt known one.
constexpr std::size_t kMisspeltLetters = 2;

// The known column a header name is a misspelling of (within kMisspeltLetters of its name or
// one of the window's titles for it), or null when it is none's.
const char* MisspeltColumn(std::string_view name) {
    const std::string key = HeaderKey(name);
    for (const auto& [known, column] : HeaderKeys()) {
        if (column >= 0 && EditDistance(key, known) <= kMisspeltLetters) {
            return Key(static_cast<std::size_t>(column));
        }
    }
    return nullptr;
}

[[noreturn]] void Fail(const std::string& utf8Message) {
    throw TableError(utf8Message);
}

std::string KnownColumns() {
    std::string list;
    for (const MemberColumn& c : kMemberColumns) {
        list += (list.empty() ? "" : ", ") + std::string(c.key);
    }
    return list;
}

// Refuses an unknown header name that is a misspelling of a known column the header lacks,
// naming the column meant; a name near a column the header has too is a column of its own.
void RefuseMisspelt(std::string_view name, const std::vector<std::string>& header) {
    const char* meant = MisspeltColumn(name);
    if (meant == nullptr || std::any_of(header.begin(), header.end(), [&](const std::string& h) {
            const int column = ColumnOf(h);
            return column >= 0 && std::string_view(Key(static_cast<std::size_t>(column))) == meant;
        })) {
        return;
    }
    Fail("Nepoznat stupac „" + text::TrimControl(name) + "“ u zaglavlju tablice – mislili ste „" +
         meant + "“? Poznati stupci: " + KnownColumns() + ".");
}

// The required columns named as a sentence does: "oznaka, razredi i promjer".
std::string RequiredColumns() {
    std::vector<const char*> names;
    for (std::size_t c = 0; c < kColumnCount; ++c) {
        if (IsRequired(c)) {
            names.push_back(Key(c));
        }
    }
    std::string list;
    for (std::size_t i = 0; i < names.size(); ++i) {
        list += (i == 0 ? "" : i + 1 == names.size() ? " i " : ", ") + std::string(names[i]);
    }
    return list;
}

void RequireColumns(const std::array<bool, kColumnCount>& present) {
    for (std::size_t i = 0; i < kColumnCount; ++i) {
        if (IsRequired(i) && !present[i]) {
            Fail(std::string("U tablici nedostaje stupac „") + Key(i) + "“ (obavezni su " +
                 RequiredColumns() + ").");
        }
    }
}

// The optional columns marked present, by name, in their written order.
std::vector<std::string> OptionalColumns(const std::array<bool, kColumnCount>& present) {
    std::vector<std::string> names;
    for (std::size_t c = 0; c < kColumnCount; ++c) {
        if (IsOptional(c) && present[c]) {
            names.emplace_back(Key(c));
        }
    }
    return names;
}

bool AllBlank(const std::vector<std::string>& record) {
    return std::all_of(record.begin(), record.end(),
                       [](const std::string& f) { return text::TrimControl(f).empty(); });
}

// The encoding of a CSV text: UTF-8 with a byte-order mark; UTF-8 when the bytes are valid
// UTF-8 and not all ASCII; otherwise Windows-1250 (plain ASCII too, as a Croatian spreadsheet
// writes it).
TextEncoding EncodingOf(std::string_view bytes) {
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") {
        return TextEncoding::Utf8WithMark;
    }
    const bool ascii = std::all_of(bytes.begin(), bytes.end(),
                                   [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    return !ascii && csv::IsValidUtf8(bytes) ? TextEncoding::Utf8 : TextEncoding::Cp1250;
}

// A table's records, the fields in UTF-8.
using CsvRecords = std::vector<std::vector<std::string>>;

// The key (kProjectKey, kAuthorKey or kParametersKey) a row's first cell or a JSON key names,
// or null for any other text.
const char* MetaKey(std::string_view key) {
    for (const char* meta : {kProjectKey, kAuthorKey, kParametersKey, kEditionKey}) {
        if (key == meta) {
            return meta;
        }
    }
    return nullptr;
}

bool IsMetaRow(const std::vector<std::string>& record) {
    return MetaKey(HeaderKey(record.front())) != nullptr;
}

// The project field a project/author/parametri row or JSON key (MetaKey) fills.
std::string& MetaField(Project& project, std::string_view key) {
    if (key == kProjectKey) {
        return project.projekt;
    }
    if (key == kEditionKey) {
        return project.izdanje;
    }
    return key == kAuthorKey ? project.autor : project.parametri;
}

// Whether a record may be the header: neither blank nor a project/author/parametri row.
bool MayBeHeader(const std::vector<std::string>& record) {
    return !AllBlank(record) && !IsMetaRow(record);
}

// How many cells of a record name a known column (or a window's result column).
int KnownCells(const std::vector<std::string>& record) {
    return static_cast<int>(std::count_if(record.begin(), record.end(),
                                          [](const std::string& f) { return ColumnOf(f) >= 0; }));
}

// Whether a record's cells name every required column: the header among rows above it that a
// spreadsheet's user adds (a title, "Datum;17.12.2026").
bool HasRequiredColumns(const std::vector<std::string>& record) {
    std::array<bool, kColumnCount> found{};
    for (const auto& cell : record) {
        const int column = ColumnOf(cell);
        if (column >= 0) {
            found[static_cast<std::size_t>(column)] = true;
        }
    }
    for (std::size_t c = 0; c < kColumnCount; ++c) {
        if (IsRequired(c) && !found[c]) {
            return false;
        }
    }
    return true;
}

// Index of the header record: the first record naming every required column. Without one, the
// record naming the most known columns (the first of them; the first that may be a header when
// none names any), so that a header lacking a column or with a misspelt one is told as such.
// records.size() when every record is blank or a project/author row.
std::size_t HeaderIndex(const std::vector<std::vector<std::string>>& records) {
    std::size_t best = records.size();
    int bestCells = -1;
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (!MayBeHeader(records[i])) {
            continue;
        }
        if (HasRequiredColumns(records[i])) {
            return i;
        }
        if (const int cells = KnownCells(records[i]); cells > bestCells) {
            best = i;
            bestCells = cells;
        }
    }
    return best;
}

// How many cells of the header record name a known column under this separator.
int KnownHeaderCells(const std::vector<std::vector<std::string>>& records) {
    const std::size_t h = HeaderIndex(records);
    return h < records.size() ? KnownCells(records[h]) : 0;
}

// The separator is the one under which the header row names the most known columns; ";" (what
// a Croatian spreadsheet writes) wins a tie, then ",", then a tab. Judged on the text's first
// lines only (up to 64 KiB, whole lines), where the header stands.
char SeparatorOf(std::string_view text) {
    constexpr std::size_t kHead = 64 * 1024;
    std::string_view head = text;
    if (head.size() > kHead) {
        head = head.substr(0, kHead);
        if (const auto lineEnd = head.find_last_of("\r\n"); lineEnd != std::string_view::npos) {
            head = head.substr(0, lineEnd + 1);
        }
    }
    char best = ';';
    int bestCells = KnownHeaderCells(csv::ReadRecords(head, ';'));
    for (const char other : {',', '\t'}) {
        const int cells = KnownHeaderCells(csv::ReadRecords(head, other));
        if (cells > bestCells) {
            best = other;
            bestCells = cells;
        }
    }
    return best;
}

// The records of a CSV text in UTF-8: a Windows-1250 text is converted once, whole.
CsvRecords SplitCsv(std::string_view bytes, TextEncoding encoding) {
    const std::string_view text = encoding == TextEncoding::Utf8WithMark ? bytes.substr(3) : bytes;
    const std::string utf8 =
        encoding == TextEncoding::Cp1250 ? text::Cp1250ToUtf8(text) : std::string(text);
    return csv::ReadRecords(utf8, SeparatorOf(utf8));
}

// Field c of record r, trimmed of blanks and control bytes when asked.
std::string TakeField(const CsvRecords& records, std::size_t r, std::size_t c,
                      bool trimmed = false) {
    return trimmed ? text::TrimControl(records[r][c]) : records[r][c];
}

TableRows ParseRecords(const CsvRecords& records, TextEncoding encoding);

TableRows ParseCsv(std::string_view bytes) {
    const TextEncoding encoding = EncodingOf(bytes);
    return ParseRecords(SplitCsv(bytes, encoding), encoding);
}

// What the header record tells of each of its cells: column index, -1 for an empty header
// cell, kResultColumn for a result, kExtraColumn - k for the k-th column the program does not
// use.
using HeaderColumns = std::vector<int>;

// The project read from the records above and at the header (index h): its own rows, the rows
// kept above the header, its columns; columnOf is filled from the header record.
Project ParseHead(const CsvRecords& records, std::size_t h, TextEncoding encoding,
                  HeaderColumns& columnOf) {
    Project project;
    project.encoding = encoding;
    // Rows above the header: the project's own rows are read, any other (a title, a date) is
    // kept as it is, but for the results table's parameter set row, which a calculation writes.
    for (std::size_t i = 0; i < h; ++i) {
        if (AllBlank(records[i])) {
            continue;
        }
        if (const char* key = MetaKey(HeaderKey(records[i][0]))) {
            MetaField(project, key) = records[i].size() > 1 ? TakeField(records, i, 1, true) : "";
        } else if (HeaderKey(records[i][0]) != HeaderKey(kParameterSetRowKey)) {
            project.leadingRows.push_back(records[i]);
        }
    }
    std::array<bool, kColumnCount> present{};
    // A first row naming no known column at all is no header with columns of its own.
    const bool anyKnown = KnownCells(records[h]) > 0;
    for (const auto& name : records[h]) {
        if (text::TrimControl(name).empty()) {
            columnOf.push_back(-1);
            continue;
        }
        const int column = ColumnOf(name);
        if (column == kResultColumn) {
            columnOf.push_back(column);
            continue;
        }
        if (column < 0 && !anyKnown) {
            Fail("Nepoznat stupac „" + text::TrimControl(name) +
                 "“ u zaglavlju tablice. Poznati stupci: " + KnownColumns() + ".");
        }
        if (column < 0) {
            RefuseMisspelt(name, records[h]);
            columnOf.push_back(kExtraColumn - static_cast<int>(project.extraColumns.size()));
            project.extraColumns.push_back(name);
            continue;
        }
        if (present[static_cast<std::size_t>(column)]) {
            Fail(std::string("Stupac „") + Key(static_cast<std::size_t>(column)) +
                 "“ u zaglavlju tablice se ponavlja.");
        }
        present[static_cast<std::size_t>(column)] = true;
        columnOf.push_back(column);
    }
    RequireColumns(present);
    project.keptColumns = OptionalColumns(present);
    return project;
}

// The member of a record below the header (rowNumber as a spreadsheet numbers it), or nullopt
// for a blank record. Throws TableError for a value under a header cell that is empty.
std::optional<Member> MemberOfRecord(const std::vector<std::string>& record,
                                     const HeaderColumns& columnOf, std::size_t extraColumns,
                                     int rowNumber) {
    if (AllBlank(record)) {
        return std::nullopt;
    }
    Member m;
    m.extra.resize(extraColumns);
    for (std::size_t c = 0; c < record.size(); ++c) {
        const int column = c < columnOf.size() ? columnOf[c] : -1;
        if (column >= 0) {
            const auto k = static_cast<std::size_t>(column);
            *Cell(m, k) = record[c];
        } else if (column <= kExtraColumn) {
            const auto k = static_cast<std::size_t>(kExtraColumn - column);
            m.extra[k] = record[c];
        } else if (column == -1 && !text::TrimControl(record[c]).empty()) {
            Fail("Redak " + std::to_string(rowNumber) + " ima podatak „" +
                 text::TrimControl(record[c]) + "“ u stupcu bez naziva u zaglavlju tablice.");
        }
    }
    return m;
}

// The header and member rows of a table's records, whichever file they came from.
TableRows ParseRecords(const CsvRecords& records, TextEncoding encoding) {
    const std::size_t h = HeaderIndex(records);
    if (h >= records.size()) {
        Fail("Tablica je prazna: nema zaglavlja ni elemenata.");
    }
    HeaderColumns columnOf;
    TableRows table{ParseHead(records, h, encoding, columnOf), {}};
    table.project.members.reserve(records.size() - h - 1);
    table.rows.reserve(records.size() - h - 1);
    const std::size_t extraColumns = table.project.extraColumns.size();
    for (std::size_t r = h + 1; r < records.size(); ++r) {
        const int rowNumber = static_cast<int>(r + 1);
        if (auto m = MemberOfRecord(records[r], columnOf, extraColumns, rowNumber)) {
            table.project.members.push_back(std::move(*m));
            table.rows.push_back(rowNumber);
        }
    }
    // A table with its header alone is a project with no members yet.
    return table;
}

// A CSV table handed on member by member (StreamTableRows): the records up to the header are
// read as ParseRecords reads them, the members below it twice, once to check them all and once
// to hand them on. false when the text has no header naming every required column, which
// ParseRecords then reads (and tells what is wrong).
bool StreamCsv(std::string_view bytes, const std::function<bool(Project&, std::size_t)>& onHead,
               const std::function<void(Member&&, int)>& onMember) {
    const TextEncoding encoding = EncodingOf(bytes);
    const std::string_view text = encoding == TextEncoding::Utf8WithMark ? bytes.substr(3) : bytes;
    const std::string converted =
        encoding == TextEncoding::Cp1250 ? text::Cp1250ToUtf8(text) : std::string();
    const std::string_view utf8 = encoding == TextEncoding::Cp1250 ? converted : text;
    const char separator = SeparatorOf(utf8);
    CsvRecords head;
    {
        csv::RecordReader reader(utf8, separator);
        for (std::vector<std::string> record; reader.Next(record);) {
            const bool header = MayBeHeader(record) && HasRequiredColumns(record);
            head.push_back(std::move(record));
            if (header) {
                break;
            }
        }
    }
    if (head.empty() || !MayBeHeader(head.back()) || !HasRequiredColumns(head.back())) {
        return false;
    }
    HeaderColumns columnOf;
    Project project = ParseHead(head, head.size() - 1, encoding, columnOf);
    const std::size_t extraColumns = project.extraColumns.size();
    std::size_t members = 0;
    for (const bool handOn : {false, true}) {
        if (handOn && !onHead(project, members)) {
            break;
        }
        csv::RecordReader reader(utf8, separator);
        std::vector<std::string> record;
        for (std::size_t r = 0; r < head.size(); ++r) {
            reader.Next(record);
        }
        for (int rowNumber = static_cast<int>(head.size()) + 1; reader.Next(record); ++rowNumber) {
            if (auto m = MemberOfRecord(record, columnOf, extraColumns, rowNumber)) {
                if (handOn) {
                    onMember(std::move(*m), rowNumber);
                } else {
                    ++members;
                }
            }
        }
    }
    return true;
}

// The first sheet of a workbook, its UTF-8 cells read as a UTF-8 CSV's.
TableRows ParseWorkbook(std::string_view bytes) {
    CsvRecords records;
    try {
        records = ReadWorkbookGrid(bytes);
    } catch (const WorkbookError& e) {
        Fail(e.what());
    }
    return ParseRecords(records, TextEncoding::Utf8);
}

// A JSON cell as text: strings as they are, numbers in their JSON form, true/false as da/ne,
// null as empty.
std::string JsonCell(const nlohmann::json& v) {
    if (v.is_string()) {
        return v.get<std::string>();
    }
    if (v.is_boolean()) {
        return v.get<bool>() ? "da" : "ne";
    }
    if (v.is_null()) {
        return {};
    }
    if (v.is_number()) {
        return v.dump();
    }
    Fail("Vrijednost " + v.dump() + " u JSON tablici nije tekst, broj ni da/ne.");
}

// A member's JSON cell as JsonCell reads it; a list or object is kept as its JSON text with a
// note that refuses the member (and the member only) while the cell holds it. true or false in
// a column that is not yes/no leaves a note of the written value for the messages.
std::string MemberJsonCell(const nlohmann::json& v, const char* column, int position,
                           CellNotes& notes) {
    if (v.is_boolean() && !IsFlagColumn(column)) {
        // Read as da/ne, but a message about the cell quotes what the table wrote.
        std::string cell = JsonCell(v);
        notes.push_back({column, cell, {}, v.dump()});
        return cell;
    }
    if (!v.is_array() && !v.is_object()) {
        return JsonCell(v);
    }
    std::string cell = v.dump();
    std::string message = "Vrijednost stupca „" + std::string(column) + "“ u elementu " +
                          std::to_string(position) +
                          " JSON tablice nije tekst, broj ni da/ne: " + v.dump() + ".";
    notes.push_back({column, cell, std::move(message)});
    return cell;
}

TableRows ParseJson(std::string_view bytes) {
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") {
        bytes.remove_prefix(3);
    }
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(bytes.begin(), bytes.end());
    } catch (const nlohmann::json::exception&) {
        Fail("Datoteka nije ispravan JSON.");
    }
    TableRows table;
    const nlohmann::json* members = &doc;
    if (doc.is_object()) {
        for (const auto& [key, value] : doc.items()) {
            if (const char* meta = MetaKey(key)) {
                MetaField(table.project, meta) = JsonCell(value);
            } else if (key != "elementi") {
                Fail("Nepoznat ključ „" + key +
                     "“ u JSON tablici (poznati: projekt, autor, parametri, elementi).");
            }
        }
        if (!doc.contains("elementi")) {
            Fail("JSON tablica nema popis „elementi“.");
        }
        members = &doc["elementi"];
    }
    if (!members->is_array()) {
        Fail("JSON tablica mora biti popis elemenata (niz objekata).");
    }
    std::array<bool, kColumnCount> present{};
    int position = 0;
    for (const auto& item : *members) {
        ++position;
        if (!item.is_object()) {
            Fail("Element " + std::to_string(position) + " JSON tablice nije objekt.");
        }
        Member m;
        std::vector<std::string> keys;
        for (const auto& [key, value] : item.items()) {
            keys.push_back(key);
        }
        for (const auto& [key, value] : item.items()) {
            const std::string& name = key;
            const int column = ColumnOf(name);
            if (column == -1) {
                RefuseMisspelt(name, keys);
                auto& extra = table.project.extraColumns;
                const auto k = static_cast<std::size_t>(
                    std::find(extra.begin(), extra.end(), name) - extra.begin());
                if (k == extra.size()) {
                    extra.push_back(key);
                }
                m.extra.resize(extra.size());
                m.extra[k] = value.is_string() ? value.get<std::string>()
                             : value.is_null() ? std::string()
                                               : value.dump();
                continue;
            }
            if (column == kResultColumn) {
                continue;
            }
            const auto k = static_cast<std::size_t>(column);
            present[k] = true;
            *Cell(m, k) = MemberJsonCell(value, Key(k), position, m.notes);
        }
        table.project.members.push_back(std::move(m));
        table.rows.push_back(position);
    }
    if (table.project.members.empty()) {
        Fail("Tablica nema nijednog elementa.");
    }
    for (Member& m : table.project.members) {
        m.extra.resize(table.project.extraColumns.size());
    }
    RequireColumns(present);
    table.project.keptColumns = OptionalColumns(present);
    // JSON text is UTF-8; its CSV is written as a Croatian spreadsheet saves it, in
    // Windows-1250 where that holds every letter (FormatCsv).
    table.project.encoding = TextEncoding::Cp1250;
    return table;
}

// The columns a CSV of the project holds: the first eight, then each optional column the table
// was read with or in which some member has a cell that is not empty.
std::vector<std::size_t> WrittenColumns(const Project& project) {
    const auto& kept = project.keptColumns;
    const auto& members = project.members;
    std::vector<std::size_t> columns;
    for (std::size_t c = 0; c < kColumnCount; ++c) {
        if (!IsOptional(c) || std::find(kept.begin(), kept.end(), Key(c)) != kept.end() ||
            std::any_of(members.begin(), members.end(),
                        [c](const Member& m) { return !Cell(m, c).empty(); })) {
            columns.push_back(c);
        }
    }
    return columns;
}

}  // namespace

TableRows ParseTableRows(std::string_view bytes, bool json) {
    if (text::TrimControl(bytes).empty() || bytes == "\xEF\xBB\xBF") {
        Fail("Tablica je prazna.");
    }
    if (LooksLikeWorkbook(bytes) || LooksLikeOldExcel(bytes)) {
        return ParseWorkbook(bytes);
    }
    return json ? ParseJson(bytes) : ParseCsv(bytes);
}

Project ParseTable(std::string_view bytes, bool json) {
    return ParseTableRows(bytes, json).project;
}

TableRows ReadTableRows(const std::filesystem::path& file) {
    std::string bytes;
    try {
        bytes = text::ReadFileBytes(file);
    } catch (const text::FileError& e) {
        Fail(e.what());
    }
    const std::string ext = text::LowerAscii(file.extension().string());
    try {
        if (IsWorkbookName(file)) {
            return ParseWorkbook(bytes);
        }
        return ParseTableRows(bytes, ext == ".json");
    } catch (const TableError& e) {
        Fail(file.string() + ": " + e.what());
    }
}

void StreamTableRows(const std::filesystem::path& file,
                     const std::function<bool(Project&, std::size_t members)>& onHead,
                     const std::function<void(Member&&, int row)>& onMember) {
    std::string bytes;
    try {
        bytes = text::ReadFileBytes(file);
    } catch (const text::FileError& e) {
        Fail(e.what());
    }
    const bool whole = IsWorkbookName(file) || LooksLikeWorkbook(bytes) ||
                       LooksLikeOldExcel(bytes) || text::TrimControl(bytes).empty() ||
                       text::LowerAscii(file.extension().string()) == ".json";
    try {
        if (!whole && StreamCsv(bytes, onHead, onMember)) {
            return;
        }
    } catch (const TableError& e) {
        Fail(file.string() + ": " + e.what());
    }
    bytes = {};
    TableRows table = ReadTableRows(file);
    std::vector<Member> members = std::move(table.project.members);
    table.project.members.clear();
    if (!onHead(table.project, members.size())) {
        return;
    }
    for (std::size_t i = 0; i < members.size(); ++i) {
        onMember(std::move(members[i]), table.rows[i]);
    }
}

Project ReadTable(const std::filesystem::path& file) {
    return ReadTableRows(file).project;
}

const std::string* CellByName(const Member& member, std::string_view column) {
    const MemberColumn* found = FindMemberColumn(column);
    return found != nullptr ? &CellOf(member, *found) : nullptr;
}

int SpreadsheetRow(const Project& project, std::size_t member) {
    const int above = 1 + static_cast<int>(project.leadingRows.size()) +
                      (project.projekt.empty() ? 0 : 1) + (project.autor.empty() ? 0 : 1) +
                      (project.parametri.empty() ? 0 : 1) + (project.izdanje.empty() ? 0 : 1);
    return above + static_cast<int>(member) + 1;
}

std::string EncodeCsv(TextEncoding encoding, const std::string& utf8) {
    if (encoding == TextEncoding::Cp1250) {
        bool lossless = true;
        std::string cp1250 = text::Utf8ToCp1250(utf8, lossless);
        if (lossless) {
            return cp1250;
        }
        // Letters the code page lacks are kept: the table is written as UTF-8 with the mark
        // by which a spreadsheet knows it.
        encoding = TextEncoding::Utf8WithMark;
    }
    return (encoding == TextEncoding::Utf8WithMark ? "\xEF\xBB\xBF" : "") + utf8;
}

namespace {

// The table's CSV text in UTF-8; decimals of its own columns with a comma when asked.
std::string CsvText(const Project& project, bool decimalComma) {
    constexpr char kSep = ';';
    std::string out;
    const auto addRow = [&](const std::vector<std::string_view>& cells) {
        for (std::size_t i = 0; i < cells.size(); ++i) {
            if (i > 0) {
                out += kSep;
            }
            out += csv::FormatField(cells[i], kSep);
        }
        out += "\r\n";
    };
    // The engineer's own rows (a title, a date) as they were read, decimals too.
    for (const auto& row : project.leadingRows) {
        addRow({row.begin(), row.end()});
    }
    if (!project.projekt.empty()) {
        addRow({kProjectKey, project.projekt});
    }
    if (!project.autor.empty()) {
        addRow({kAuthorKey, project.autor});
    }
    if (!project.parametri.empty()) {
        addRow({kParametersKey, project.parametri});
    }
    if (!project.izdanje.empty()) {
        addRow({kEditionKey, project.izdanje});
    }
    const std::vector<std::size_t> columns = WrittenColumns(project);
    std::vector<std::string_view> header;
    for (const std::size_t c : columns) {
        header.push_back(Key(c));
    }
    header.insert(header.end(), project.extraColumns.begin(), project.extraColumns.end());
    addRow(header);
    std::vector<std::string_view> cells;
    std::vector<std::string> texts(columns.size());
    for (const Member& m : project.members) {
        cells.clear();
        for (std::size_t i = 0; i < columns.size(); ++i) {
            const std::string& cell = Cell(m, columns[i]);
            texts[i] = decimalComma ? csv::DecimalComma(cell) : cell;
            cells.push_back(texts[i]);
        }
        // The columns the program does not use, after its own, as they were read.
        const auto extra = ExtraCells(project, m);
        cells.insert(cells.end(), extra.begin(), extra.end());
        addRow(cells);
    }
    return out;
}

}  // namespace

std::string FormatCsv(const Project& project) {
    return EncodeCsv(project.encoding, CsvText(project, true));
}

std::string FormatCsvUtf8(const Project& project) {
    return CsvText(project, false);
}

std::filesystem::path ParametersFile(const Project& project,
                                     const std::filesystem::path& tableFile) {
    const std::string name = text::TrimControl(project.parametri);
    if (name.empty()) {
        return {};
    }
    const std::filesystem::path file(name);
    return file.is_absolute() ? file : tableFile.parent_path() / file;
}

std::string_view ColumnTitle(std::string_view column) {
    const MemberColumn* found = FindMemberColumn(column);
    return found != nullptr ? std::string_view(found->title) : column;
}

std::vector<std::string_view> ColumnNames(const Project& project) {
    std::vector<std::string_view> names;
    for (const std::size_t c : WrittenColumns(project)) {
        names.push_back(Key(c));
    }
    return names;
}

std::vector<std::string_view> MemberCells(const std::vector<std::string_view>& columns,
                                          const Member& member) {
    std::vector<std::string_view> cells;
    cells.reserve(columns.size());
    for (const std::string_view column : columns) {
        const std::string* cell = CellByName(member, column);
        cells.push_back(cell != nullptr ? std::string_view(*cell) : std::string_view());
    }
    return cells;
}

std::vector<std::string_view> ExtraCells(const Project& project, const Member& member) {
    std::vector<std::string_view> cells(project.extraColumns.size());
    for (std::size_t k = 0; k < cells.size() && k < member.extra.size(); ++k) {
        cells[k] = member.extra[k];
    }
    return cells;
}

std::string UnusedColumnsNote(const Project& project) {
    const auto& names = project.extraColumns;
    if (names.empty()) {
        return {};
    }
    std::string list;
    for (const auto& name : names) {
        list += (list.empty() ? "„" : ", „") + text::TrimControl(name) + "“";
    }
    return std::string(names.size() == 1 ? "Stupac koji program ne koristi (zadržan je): "
                                         : "Stupci koje program ne koristi (zadržani su): ") +
           list + ".";
}

}  // namespace project
