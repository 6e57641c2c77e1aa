#pragma once

// A building's members as a table: one row per member, the cells as the user typed them.
// Every value is kept as its cell text (Windows-1250), so that a table read from a file, edited
// in the project window or pasted from a spreadsheet is written back exactly as it came; the
// cells are read and checked only when the member is calculated (CalculateMember).

#include <string>
#include <vector>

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
    CellNotes notes{};  // what the reader knew beyond the cell texts (cell_notes.h)

    bool operator==(const Member&) const = default;
};

// A whole project: optional name and author (Windows-1250, may be empty) and its members in order.
struct Project {
    std::string projekt;
    std::string autor;
    std::vector<Member> members;
    CellNotes notes{};                             // for projekt and autor (cell_notes.h)
    TextEncoding encoding = TextEncoding::Cp1250;  // of the CSV read; FormatCsv writes it

    bool operator==(const Project&) const = default;
};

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
// rule over its classes. Never throws for bad cell contents: they come back as a failed result.
MemberResult CalculateMember(const Member& member);

}  // namespace project
