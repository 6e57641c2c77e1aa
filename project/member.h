#pragma once

// A building's members as a table: one row per member, the cells as the user typed them.
// Every value is kept as its cell text (Windows-1250), so that a table read from a file, edited
// in the project window or pasted from a spreadsheet is written back exactly as it came; the
// cells are read and checked only when the member is calculated (CalculateMember).

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "calc/parameters.h"
#include "calc/rezultat.h"
#include "project/cell_notes.h"

namespace project {

// The columns of a member table, in their written order. The names are the header texts of a
// CSV or JSON table (ASCII; a header is also recognised with diacritics and in any case).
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

// One member (one table row): the cell texts, Windows-1250, untrimmed.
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
    CellNotes notes{};  // what the reader knew beyond the cell texts (cell_notes.h)
    // The cells of the columns the program does not use (Project::extraColumns), in their
    // order, kept as read; shorter than extraColumns for a member added since (empty cells).
    std::vector<std::string> extra{};

    bool operator==(const Member&) const = default;
};

// A whole project: optional name and author (Windows-1250, may be empty), the design parameter
// file the table names (as written, Windows-1250; empty = the built-in set; a relative path is
// taken from the table's folder) and its members in order.
struct Project {
    std::string projekt;
    std::string autor;
    std::vector<Member> members;
    CellNotes notes{};                             // for projekt and autor (cell_notes.h)
    TextEncoding encoding = TextEncoding::Cp1250;  // of the CSV read; FormatCsv writes it
    std::string parametri{};
    // The optional columns (kColumn names, in their written order) the table was read with: a
    // table written back keeps them, even when every cell in them is empty.
    std::vector<std::string> keptColumns{};
    // The header names of the columns the program does not use (an engineer's "napomena",
    // "kat"), as read and in their order; written back after the known columns.
    std::vector<std::string> extraColumns{};

    bool operator==(const Project&) const = default;
};

// The member's cell under a column of Project::extraColumns (the first of that name; empty for
// a member without it), or null for a column the project does not have.
const std::string* ExtraCell(const Project& project, const Member& member, std::string_view column);

// The outcome of one member's calculation. On success `record` is the governing record (the
// class list's most onerous values) and `classes`/`governing` name the classes read and the one
// that governs. On failure `column` names the column the message is about (one of the kColumn
// names) and `message` is the Croatian message (Windows-1250); no other field may be read.
struct MemberResult {
    bool ok = false;
    std::string column;
    std::string message;
    std::vector<std::string> classes;
    std::string governing;
    TRezultatProracuna record;
};

// Reads the member's cells and calculates its cover after EN 1992-1-1 4.4.1 with the governing
// rule over its classes, with the design parameter set `parameters` (null: the built-in set;
// an empty odstupanje is the set's Δc,dev). Never throws for bad cell contents: they come back
// as a failed result naming the column; its message quotes a JSON true or false the cell was
// read from as the table wrote it, not as da/ne.
MemberResult CalculateMember(const Member& member,
                             std::shared_ptr<const calc::DesignParameters> parameters = nullptr);

}  // namespace project
