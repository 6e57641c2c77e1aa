#pragma once

// A building's members as a table: one row per member, the cells as the user typed them.
// Every value is kept as its cell text (UTF-8), so that a table read from a file, edited
// in the project window or pasted from a spreadsheet is written back exactly as it came; the
// cells are read and checked only when the member is calculated (CalculateMember).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calc/parameters.h"
#include "calc/rezultat.h"
#include "project/cell_notes.h"

namespace project {

// The header names of the member table's columns, in their written order, for code that names a
// column: the header texts of a CSV or JSON table (ASCII; a header is also recognised with
// diacritics and in any case). Each column's title, kind, range and cell are listed once, in
// project/member_columns.h (kMemberColumns).
inline constexpr const char* kColumnOznaka = "oznaka";          // member name
inline constexpr const char* kColumnRazredi = "razredi";        // exposure classes, e.g. "XC4, XF1"
inline constexpr const char* kColumnPromjer = "promjer";        // bar diameter, mm
inline constexpr const char* kColumnOdstupanje = "odstupanje";  // allowance Δc,dev, mm; empty = 10
inline constexpr const char* kColumnVijek100 = "vijek_100";     // da/ne, 1/0, x/empty
inline constexpr const char* kColumnSmanjenje = "smanjenje";    // da/ne, 1/0, x/empty
inline constexpr const char* kColumnPrednapeto = "prednapeto";  // da/ne, 1/0, x/empty
inline constexpr const char* kColumnTemelj = "temelj";          // empty, "podloga" or "tlo"
// Optional columns of the rest of clause 4.4.1; an empty cell means the input is not used.
inline constexpr const char* kColumnPloca = "ploca";            // slab geometry: da/ne
inline constexpr const char* kColumnKontrola = "kontrola";      // special quality control: da/ne
inline constexpr const char* kColumnNeravno = "neravno";        // uneven surface: da/ne
inline constexpr const char* kColumnSnop = "snop";              // bars in a bundle, 2..4
inline constexpr const char* kColumnAgregat = "agregat";        // maximum aggregate size, mm
inline constexpr const char* kColumnKabel = "kabel";            // duct, "60" or "60x40", mm
inline constexpr const char* kColumnNatega = "natega";          // tendon: uže, žica, profilirana
inline constexpr const char* kColumnDcDurGama = "dc_dur_gama";  // Δc_dur,γ, mm
inline constexpr const char* kColumnDcDurSt = "dc_dur_st";      // Δc_dur,st, mm
inline constexpr const char* kColumnDcDurAdd = "dc_dur_add";    // Δc_dur,add, mm
inline constexpr const char* kColumnSpone = "spone";            // link diameter φ_w, mm
// EN 1992-1-1:2023: the exposure resistance classes ("XRC 3, XRDS 1,5") and the design service
// life in years (30, 50 or 100; vijek_100 is still read).
inline constexpr const char* kColumnErc = "erc";
inline constexpr const char* kColumnVijek = "vijek";

// One member (one table row): the cell texts, UTF-8, untrimmed.
struct Member {
    std::string oznaka;
    std::string razredi;
    std::string promjer;
    std::string odstupanje;
    std::string vijek100;
    std::string smanjenje;
    std::string prednapeto;
    std::string temelj;
    // The optional columns (empty = not used); initialised so that a brace list of the eight
    // columns above still builds a whole member.
    std::string ploca{};
    std::string kontrola{};
    std::string neravno{};
    std::string snop{};
    std::string agregat{};
    std::string kabel{};
    std::string natega{};
    std::string dcDurGama{};
    std::string dcDurSt{};
    std::string dcDurAdd{};
    std::string spone{};
    std::string erc{};
    std::string vijek{};
    CellNotes notes{};  // what the reader knew beyond the cell texts (cell_notes.h)
    // The cells of the columns the program does not use (Project::extraColumns), in their
    // order, kept as read; shorter than extraColumns for a member added since (empty cells).
    std::vector<std::string> extra{};

    bool operator==(const Member&) const = default;
};

// A whole project: optional name and author (UTF-8, may be empty), the design parameter
// file the table names (as written, UTF-8; empty = the built-in set; a relative path is
// taken from the table's folder) and its members in order.
struct Project {
    std::string projekt;
    std::string autor;
    std::vector<Member> members;
    CellNotes notes{};                             // for projekt and autor (cell_notes.h)
    TextEncoding encoding = TextEncoding::Cp1250;  // of the CSV read; FormatCsv writes it
    std::string parametri{};
    std::string izdanje{};  // the "izdanje" row: 2004 or 2023, or empty
    // The optional columns (kColumn names, in their written order) the table was read with: a
    // table written back keeps them, even when every cell in them is empty.
    std::vector<std::string> keptColumns{};
    // The header names of the columns the program does not use (an engineer's "napomena",
    // "kat"), as read and in their order; written back after the known columns.
    std::vector<std::string> extraColumns{};
    // The rows above the header that are not project rows (a title, "Datum;17.12.2026"), their
    // cells (UTF-8) as read and in their order; written back above the project rows. Blank rows
    // are not kept.
    std::vector<std::vector<std::string>> leadingRows{};

    bool operator==(const Project&) const = default;
};

// The member's cell under a column of Project::extraColumns (the first of that name; empty for
// a member without it), or null for a column the project does not have.
const std::string* ExtraCell(const Project& project, const Member& member, std::string_view column);

// The outcome of one member's calculation. On success `record` is the governing record (the
// class list's most onerous values) and `classes`/`governing` name the classes read and the one
// that governs. On failure `column` names the column the message is about (one of the kColumn
// names) and `message` is the Croatian message (UTF-8); no other field may be read.
// A member under both editions of EN 1992-1-1 (a run that compares them): c_nom under each,
// or the message (UTF-8) that refused the member there.
struct EditionCovers {
    std::optional<std::int32_t> cnom2004;
    std::optional<std::int32_t> cnom2023;
    std::string error2004;
    std::string error2023;

    // c_nom 2023 less c_nom 2004, mm, when both were calculated.
    std::optional<std::int32_t> Difference() const {
        if (!cnom2004 || !cnom2023) {
            return std::nullopt;
        }
        return *cnom2023 - *cnom2004;
    }
    // Whether the cover grows under the 2023 edition (both calculated, c_nom 2023 the larger).
    bool Grows() const {
        const auto difference = Difference();
        return difference && *difference > 0;
    }
};

struct MemberResult {
    bool ok = false;
    std::string column;
    std::string message;
    std::vector<std::string> classes;
    std::string governing;
    TRezultatProracuna record;
    std::optional<EditionCovers> izdanja;  // with a comparison of the editions only
};

// Reads the member's cells and calculates its cover after EN 1992-1-1 4.4.1 with the governing
// rule over its classes, with the design parameter set `parameters` (null: the built-in set;
// an empty odstupanje is the set's Δc,dev). Never throws for bad cell contents: they come back
// as a failed result naming the column; its message quotes a JSON true or false the cell was
// read from as the table wrote it, not as da/ne.
MemberResult CalculateMember(const Member& member,
                             std::shared_ptr<const calc::DesignParameters> parameters = nullptr);

// Whether one of the member's cells the calculation reads (every column but oznaka) holds a
// letter Windows-1250 lacks.
bool HasLettersTheCalculationLacks(const Member& member);

// Members (indices) with a cell the calculation reads (every column but oznaka) holding a
// letter Windows-1250 lacks: the calculation's record, in that code page, sees "?" there.
std::vector<std::size_t> MembersWithLettersTheCalculationLacks(const Project& project);

// The one sentence (UTF-8) telling that of such members, by their rows (from 1, not empty).
std::string LettersTheCalculationLacksNote(const std::vector<int>& rows);

}  // namespace project
