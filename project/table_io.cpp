#include "project/table_io.h"

#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>

#include "project/csv.h"
#include "project/workbook_reader.h"
#include "text/encoding.h"
#include "text/file_error.h"
#include "text/file_io.h"
#include "text/trim.h"

namespace project {
namespace {

constexpr std::array<const char*, 19> kColumns = {
    kColumnOznaka,    kColumnRazredi,    kColumnPromjer,  kColumnOdstupanje, kColumnVijek100,
    kColumnSmanjenje, kColumnPrednapeto, kColumnTemelj,   kColumnPloca,      kColumnKontrola,
    kColumnNeravno,   kColumnSnop,       kColumnAgregat,  kColumnKabel,      kColumnNatega,
    kColumnDcDurGama, kColumnDcDurSt,    kColumnDcDurAdd, kColumnSpone};
constexpr std::size_t kRequiredColumns = 3;  // oznaka, razredi, promjer
// The first eight are always written; the optional ones after them only when a member uses them,
// so that a table without them is written back exactly as before.
constexpr std::size_t kAlwaysWrittenColumns = 8;

constexpr const char* kProjectKey = "projekt";
constexpr const char* kAuthorKey = "autor";
constexpr const char* kParametersKey = "parametri";

std::string* Cell(Member& m, std::size_t column) {
    std::string* const cells[] = {&m.oznaka,   &m.razredi,   &m.promjer,    &m.odstupanje,
                                  &m.vijek100, &m.smanjenje, &m.prednapeto, &m.temelj,
                                  &m.ploca,    &m.kontrola,  &m.neravno,    &m.snop,
                                  &m.agregat,  &m.kabel,     &m.natega,     &m.dcDurGama,
                                  &m.dcDurSt,  &m.dcDurAdd,  &m.spone};
    static_assert(std::size(cells) == kColumns.size());
    return cells[column];
}

const std::string& Cell(const Member& m, std::size_t column) {
    return *Cell(const_cast<Member&>(m), column);
}

// A header name reduced for comparison: ASCII lower case, Croatian letters without their
// diacritics, blanks, "_" and "-" dropped ("Vijek 100" and "vijek_100" match).
std::string HeaderKey(std::string_view cp1250) {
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

// The column index of a header name, or -1.
int ColumnOf(std::string_view name) {
    const std::string key = HeaderKey(name);
    for (std::size_t i = 0; i < kColumns.size(); ++i) {
        if (HeaderKey(kColumns[i]) == key) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

std::string Utf8(std::string_view cp1250) {
    return text::Cp1250ToUtf8(cp1250);
}

[[noreturn]] void Fail(const std::string& utf8Message) {
    throw TableError(utf8Message);
}

std::string KnownColumns() {
    std::string list;
    for (const char* c : kColumns) {
        list += (list.empty() ? "" : ", ") + std::string(c);
    }
    return list;
}

void RequireColumns(const std::array<bool, kColumns.size()>& present) {
    for (std::size_t i = 0; i < kRequiredColumns; ++i) {
        if (!present[i]) {
            Fail(std::string("U tablici nedostaje stupac „") + kColumns[i] +
                 "“ (obavezni su oznaka, razredi i promjer).");
        }
    }
}

bool AllBlank(const std::vector<std::string>& record) {
    return std::all_of(record.begin(), record.end(),
                       [](const std::string& f) { return text::TrimControl(f).empty(); });
}

// The text as Windows-1250: UTF-8 (a byte-order mark dropped) when the bytes are valid UTF-8,
// otherwise taken as Windows-1250 already.
std::string AsCp1250(std::string_view bytes) {
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") {
        return text::Utf8ToCp1250(bytes.substr(3));
    }
    return csv::IsValidUtf8(bytes) ? text::Utf8ToCp1250(bytes) : std::string(bytes);
}

bool IsMetaRow(const std::vector<std::string>& record) {
    const std::string key = HeaderKey(record.front());
    return key == kProjectKey || key == kAuthorKey || key == kParametersKey;
}

// The project field a project/author/parametri row or JSON key fills.
std::string& MetaField(Project& project, const std::string& key) {
    if (key == kProjectKey) {
        return project.projekt;
    }
    return key == kAuthorKey ? project.autor : project.parametri;
}

// Index of the header record: the first that is neither blank nor a project/author row.
std::size_t HeaderIndex(const std::vector<std::vector<std::string>>& records) {
    std::size_t i = 0;
    while (i < records.size() && (AllBlank(records[i]) || IsMetaRow(records[i]))) {
        ++i;
    }
    return i;
}

// How many cells of the header record name a known column under this separator.
int KnownHeaderCells(const std::vector<std::vector<std::string>>& records) {
    const std::size_t h = HeaderIndex(records);
    if (h >= records.size()) {
        return 0;
    }
    return static_cast<int>(std::count_if(records[h].begin(), records[h].end(),
                                          [](const std::string& f) { return ColumnOf(f) >= 0; }));
}

TableRows ParseRecords(const std::vector<std::vector<std::string>>& records);

TableRows ParseCsv(std::string_view bytes) {
    const std::string textCp1250 = AsCp1250(bytes);
    // The separator is the one under which the header row names the most known columns;
    // ";" (what a Croatian spreadsheet writes) wins a tie.
    auto records = csv::ReadRecords(textCp1250, ';');
    auto commaRecords = csv::ReadRecords(textCp1250, ',');
    if (KnownHeaderCells(commaRecords) > KnownHeaderCells(records)) {
        records = std::move(commaRecords);
    }
    return ParseRecords(records);
}

TableRows ParseRecords(const std::vector<std::vector<std::string>>& records) {
    const std::size_t h = HeaderIndex(records);
    if (h >= records.size()) {
        Fail("Tablica je prazna: nema zaglavlja ni elemenata.");
    }
    TableRows table;
    for (std::size_t i = 0; i < h; ++i) {
        if (!AllBlank(records[i])) {
            std::string value = records[i].size() > 1 ? text::TrimControl(records[i][1]) : "";
            MetaField(table.project, HeaderKey(records[i][0])) = std::move(value);
        }
    }
    std::vector<int> columnOf;  // per header cell: column index, or -1 for an empty header cell
    std::array<bool, kColumns.size()> present{};
    for (const auto& name : records[h]) {
        if (text::TrimControl(name).empty()) {
            columnOf.push_back(-1);
            continue;
        }
        const int column = ColumnOf(name);
        if (column < 0) {
            Fail("Nepoznat stupac „" + Utf8(text::TrimControl(name)) +
                 "“ u zaglavlju tablice. Poznati stupci: " + KnownColumns() + ".");
        }
        if (present[static_cast<std::size_t>(column)]) {
            Fail(std::string("Stupac „") + kColumns[static_cast<std::size_t>(column)] +
                 "“ u zaglavlju tablice se ponavlja.");
        }
        present[static_cast<std::size_t>(column)] = true;
        columnOf.push_back(column);
    }
    RequireColumns(present);
    for (std::size_t r = h + 1; r < records.size(); ++r) {
        const auto& record = records[r];
        if (AllBlank(record)) {
            continue;
        }
        const int rowNumber = static_cast<int>(r + 1);
        Member m;
        for (std::size_t c = 0; c < record.size(); ++c) {
            const int column = c < columnOf.size() ? columnOf[c] : -1;
            if (column >= 0) {
                *Cell(m, static_cast<std::size_t>(column)) = record[c];
            } else if (!text::TrimControl(record[c]).empty()) {
                Fail("Redak " + std::to_string(rowNumber) + " ima podatak „" +
                     Utf8(text::TrimControl(record[c])) +
                     "“ u stupcu bez naziva u zaglavlju tablice.");
            }
        }
        table.project.members.push_back(std::move(m));
        table.rows.push_back(rowNumber);
    }
    if (table.project.members.empty()) {
        Fail("Tablica nema nijednog elementa (ispod zaglavlja nema redaka).");
    }
    return table;
}

// The first sheet of a workbook, its UTF-8 cells turned into the program's text as a UTF-8 CSV's.
TableRows ParseWorkbook(std::string_view bytes) {
    std::vector<std::vector<std::string>> records;
    try {
        records = ReadWorkbookGrid(bytes);
    } catch (const WorkbookError& e) {
        Fail(e.what());
    }
    for (auto& record : records) {
        for (auto& cell : record) {
            cell = text::Utf8ToCp1250(cell);
        }
    }
    return ParseRecords(records);
}

// A JSON cell as text: strings as they are, numbers in their JSON form, true/false as da/ne,
// null as empty.
std::string JsonCell(const nlohmann::json& v) {
    if (v.is_string()) {
        return text::Utf8ToCp1250(v.get<std::string>());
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
            if (key == kProjectKey || key == kAuthorKey || key == kParametersKey) {
                MetaField(table.project, key) = JsonCell(value);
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
    std::array<bool, kColumns.size()> present{};
    int position = 0;
    for (const auto& item : *members) {
        ++position;
        if (!item.is_object()) {
            Fail("Element " + std::to_string(position) + " JSON tablice nije objekt.");
        }
        Member m;
        for (const auto& [key, value] : item.items()) {
            const int column = ColumnOf(text::Utf8ToCp1250(key));
            if (column < 0) {
                Fail("Nepoznat stupac „" + key + "“ u elementu " + std::to_string(position) +
                     " JSON tablice. Poznati stupci: " + KnownColumns() + ".");
            }
            present[static_cast<std::size_t>(column)] = true;
            *Cell(m, static_cast<std::size_t>(column)) = JsonCell(value);
        }
        table.project.members.push_back(std::move(m));
        table.rows.push_back(position);
    }
    if (table.project.members.empty()) {
        Fail("Tablica nema nijednog elementa.");
    }
    RequireColumns(present);
    return table;
}

// The columns a CSV of these members holds: the first eight, then each optional column in which
// some member has a cell that is not empty.
std::vector<std::size_t> WrittenColumns(const std::vector<Member>& members) {
    std::vector<std::size_t> columns;
    for (std::size_t c = 0; c < kColumns.size(); ++c) {
        if (c < kAlwaysWrittenColumns ||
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

Project ReadTable(const std::filesystem::path& file) {
    return ReadTableRows(file).project;
}

std::string FormatCsv(const Project& project) {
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
    if (!project.projekt.empty()) {
        addRow({kProjectKey, project.projekt});
    }
    if (!project.autor.empty()) {
        addRow({kAuthorKey, project.autor});
    }
    if (!project.parametri.empty()) {
        addRow({kParametersKey, project.parametri});
    }
    const std::vector<std::size_t> columns = WrittenColumns(project.members);
    std::vector<std::string_view> header;
    for (const std::size_t c : columns) {
        header.push_back(kColumns[c]);
    }
    addRow(header);
    for (const Member& m : project.members) {
        std::vector<std::string_view> cells;
        for (const std::size_t c : columns) {
            cells.push_back(Cell(m, c));
        }
        addRow(cells);
    }
    return out;
}

std::filesystem::path ParametersFile(const Project& project,
                                     const std::filesystem::path& tableFile) {
    const std::string name = text::TrimControl(project.parametri);
    if (name.empty()) {
        return {};
    }
    // Cells are Windows-1250; file names on this system are UTF-8.
    const std::filesystem::path file(text::Cp1250ToUtf8(name));
    return file.is_absolute() ? file : tableFile.parent_path() / file;
}

std::vector<std::string_view> ColumnNames(const std::vector<Member>& members) {
    std::vector<std::string_view> names;
    for (const std::size_t c : WrittenColumns(members)) {
        names.emplace_back(kColumns[c]);
    }
    return names;
}

std::vector<std::string_view> MemberCells(const Member& member,
                                          const std::vector<std::string_view>& names) {
    std::vector<std::string_view> cells;
    for (const std::string_view name : names) {
        const auto at = std::find(kColumns.begin(), kColumns.end(), name);
        cells.push_back(at == kColumns.end()
                            ? std::string_view()
                            : Cell(member, static_cast<std::size_t>(at - kColumns.begin())));
    }
    return cells;
}

}  // namespace project
