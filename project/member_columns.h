#pragma once

// The member table's columns, in one list and their written order: for each its header name
// (the key of a CSV or JSON table), the project window's title with its unit, the further
// header spellings the reader takes for it, the kind of its cells, the accepted range of a
// number, whether a table must name it, always has it or has it only when used, the member's
// cell and the calculation's input it is read into. The table reader and writer, the reading of
// a member into the calculation's inputs, the results table and the project window (its
// titles, cells, editors and widths) all walk this list.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "calc/cover_calculation.h"
#include "calc/input_ranges.h"
#include "project/member.h"

namespace project {

// What a column's cells hold, which chooses how they are read and edited.
enum class CellKind {
    Name,         // free text naming the member
    ClassList,    // exposure classes ("XC4, XF1"), typed or picked from the fifteen codes
    Millimetres,  // a whole number of millimetres (a tendon's diameter may have a decimal)
    Count,        // a whole number picked from its range (bars in a bundle)
    Years,        // a design service life picked from calc::ranges::kServiceLives
    Duct,         // a duct's diameter or sides in millimetres ("60", "60x40")
    Flag,         // yes/no (da/ne, 1/0, x/empty: ReadFlagCell)
    Word,         // one of the column's words
    Text,         // free text the calculation reads (the 2023 resistance classes)
};

// Whether a table has the column.
enum class Presence {
    Required,  // a table must name it in its header; always written and shown
    Always,    // may be left out of a table read; always written and shown (empty cells)
    Optional,  // written and shown only where the table was read with it or a member uses it
};

struct MemberColumn {
    const char* key;    // header name (ASCII), as written
    const char* title;  // the project window's title with its unit (UTF-8), read as the key
    const char* tip;    // what the window's header explains when pointed at (UTF-8)
    std::array<const char*, 2> spellings;  // further headers read as the column (or null)
    CellKind kind;
    Presence presence;
    std::optional<calc::InputRange> range;  // the accepted numbers (Millimetres, Count)
    std::array<const char*, 3> words;       // the choices of a Word column (UTF-8; or null)
    std::string Member::*cell;              // the member's cell text (UTF-8)
    // The calculation's input the cell is read into: a Flag column's yes/no, or an optional
    // whole number (null where the calculation reads the cell otherwise).
    bool calc::CoverInputs::*flag;
    std::optional<std::int32_t> calc::CoverInputs::*number;
    const char* what;  // the value's name in a message about its cell (UTF-8), or null
    int width;         // the project window's column width, pixels
};

// The columns in their written order, which is the project window's order of its input columns.
inline constexpr std::array<MemberColumn, 21> kMemberColumns = {{
    {kColumnOznaka,
     "Oznaka",
     "Oznaka elementa (npr. „Temeljna ploča“)",
     {},
     CellKind::Name,
     Presence::Required,
     std::nullopt,
     {},
     &Member::oznaka,
     nullptr,
     nullptr,
     nullptr,
     210},
    {kColumnRazredi,
     "Razredi izloženosti",
     "Jedan ili više razreda izloženosti, npr. „XC4, XF1“ (upisati ili odabrati s popisa)",
     {},
     CellKind::ClassList,
     Presence::Required,
     std::nullopt,
     {},
     &Member::razredi,
     nullptr,
     nullptr,
     nullptr,
     130},
    {kColumnPromjer,
     "Promjer (mm)",
     "Promjer šipke armature u milimetrima",
     {},
     CellKind::Millimetres,
     Presence::Required,
     calc::ranges::kBarDiameter,
     {},
     &Member::promjer,
     nullptr,
     nullptr,
     "Promjer armature",
     90},
    // A spreadsheet may drop the delta of the window's title.
    {kColumnOdstupanje,
     "Δc,dev (mm)",
     "Dopušteno odstupanje Δc,dev u milimetrima (prazno = 10)",
     {"c,dev (mm)", "odstupanje (mm)"},
     CellKind::Millimetres,
     Presence::Always,
     calc::ranges::kDeltaCdev,
     {},
     &Member::odstupanje,
     nullptr,
     nullptr,
     "Odstupanje Delta c,dev",
     90},
    {kColumnVijek100,
     "Vijek 100 g.",
     "Projektirani uporabni vijek 100 godina (umjesto 50)",
     {},
     CellKind::Flag,
     Presence::Always,
     std::nullopt,
     {},
     &Member::vijek100,
     &calc::CoverInputs::life100,
     nullptr,
     nullptr,
     80},
    {kColumnSmanjenje,
     "Smanjenje",
     "Razred čvrstoće betona dopušta smanjenje za jedan razred konstrukcije (-5 mm)",
     {},
     CellKind::Flag,
     Presence::Always,
     std::nullopt,
     {},
     &Member::smanjenje,
     &calc::CoverInputs::strengthReduction,
     nullptr,
     nullptr,
     85},
    {kColumnPrednapeto,
     "Prednapeto",
     "Prednapeti element",
     {},
     CellKind::Flag,
     Presence::Always,
     std::nullopt,
     {},
     &Member::prednapeto,
     &calc::CoverInputs::prestressed,
     nullptr,
     nullptr,
     85},
    {kColumnTemelj,
     "Temelj",
     "Prazno, „podloga“ (beton na podložnom betonu) ili „tlo“ (izravno na tlo)",
     {},
     CellKind::Word,
     Presence::Always,
     std::nullopt,
     {"podloga", "tlo"},
     &Member::temelj,
     nullptr,
     nullptr,
     nullptr,
     75},
    // The rest of clause 4.4.1: an empty cell leaves the input unused.
    {kColumnPloca,
     "Ploča",
     "Geometrija ploče (položaj armature ne ovisi o izvođenju): razred konstrukcije manji za 1",
     {},
     CellKind::Flag,
     Presence::Optional,
     std::nullopt,
     {},
     &Member::ploca,
     &calc::CoverInputs::slab,
     nullptr,
     nullptr,
     50},
    {kColumnKontrola,
     "Kontrola",
     "Posebna kontrola kvalitete proizvodnje betona: razred konstrukcije manji za 1",
     {},
     CellKind::Flag,
     Presence::Optional,
     std::nullopt,
     {},
     &Member::kontrola,
     &calc::CoverInputs::qualityControl,
     nullptr,
     nullptr,
     65},
    {kColumnNeravno,
     "Neravno",
     "Neravna površina (npr. izloženi agregat): c_min veći za dodatak skupa parametara",
     {},
     CellKind::Flag,
     Presence::Optional,
     std::nullopt,
     {},
     &Member::neravno,
     &calc::CoverInputs::unevenSurface,
     nullptr,
     nullptr,
     65},
    {kColumnSnop,
     "Snop",
     "Broj šipki u snopu, 2 do 4 (prazno = pojedinačne šipke)",
     {},
     CellKind::Count,
     Presence::Optional,
     calc::ranges::kBundle,
     {},
     &Member::snop,
     nullptr,
     &calc::CoverInputs::bundle,
     "Broj šipki u snopu",
     45},
    {kColumnAgregat,
     "Agregat (mm)",
     "Nazivna najveća veličina zrna agregata u milimetrima (prazno = nije zadana)",
     {},
     CellKind::Millimetres,
     Presence::Optional,
     calc::ranges::kAggregate,
     {},
     &Member::agregat,
     nullptr,
     &calc::CoverInputs::aggregate,
     "Najveće zrno agregata",
     80},
    {kColumnKabel,
     "Kabel (mm)",
     "Cijev kabela naknadno prednapetog elementa: promjer, npr. „60“, ili stranice, npr. „60x40“",
     {},
     CellKind::Duct,
     Presence::Optional,
     std::nullopt,
     {},
     &Member::kabel,
     nullptr,
     nullptr,
     nullptr,
     75},
    {kColumnNatega,
     "Natega",
     "Natega prethodno prednapetog elementa: uže, žica ili profilirana žica",
     {},
     CellKind::Word,
     Presence::Optional,
     std::nullopt,
     {"uže", "žica", "profilirana"},
     &Member::natega,
     nullptr,
     nullptr,
     nullptr,
     80},
    {kColumnDcDurGama,
     "Δc,dur,γ (mm)",
     "Dodatni sigurnosni sloj Δc_dur,γ u milimetrima (prazno = vrijednost skupa parametara)",
     {},
     CellKind::Millimetres,
     Presence::Optional,
     calc::ranges::kDcDur,
     {},
     &Member::dcDurGama,
     nullptr,
     &calc::CoverInputs::dcDurGamma,
     "Delta c_dur,gama",
     90},
    {kColumnDcDurSt,
     "Δc,dur,st (mm)",
     "Smanjenje za nehrđajući čelik Δc_dur,st u milimetrima (prazno = vrijednost skupa "
     "parametara)",
     {},
     CellKind::Millimetres,
     Presence::Optional,
     calc::ranges::kDcDur,
     {},
     &Member::dcDurSt,
     nullptr,
     &calc::CoverInputs::dcDurSt,
     "Delta c_dur,st",
     90},
    {kColumnDcDurAdd,
     "Δc,dur,add (mm)",
     "Smanjenje za dodatnu zaštitu Δc_dur,add u milimetrima (prazno = vrijednost skupa "
     "parametara)",
     {},
     CellKind::Millimetres,
     Presence::Optional,
     calc::ranges::kDcDur,
     {},
     &Member::dcDurAdd,
     nullptr,
     &calc::CoverInputs::dcDurAdd,
     "Delta c_dur,add",
     95},
    {kColumnSpone,
     "Spone φ (mm)",
     "Promjer spona u milimetrima: daje i nazivni zaštitni sloj do spona",
     {},
     CellKind::Millimetres,
     Presence::Optional,
     calc::ranges::kLink,
     {},
     &Member::spone,
     nullptr,
     &calc::CoverInputs::link,
     "Promjer spona",
     90},
    // EN 1992-1-1:2023: the exposure resistance classes ("XRC 3, XRDS 1,5") and the design
    // service life in years.
    {kColumnErc,
     "ERC",
     "Razredi otpornosti na izloženost (EN 1992-1-1:2023), npr. „XRC 3, XRDS 1,5“",
     {},
     CellKind::Text,
     Presence::Optional,
     std::nullopt,
     {},
     &Member::erc,
     nullptr,
     nullptr,
     nullptr,
     85},
    {kColumnVijek,
     "Vijek (god.)",
     "Projektirani uporabni vijek u godinama (EN 1992-1-1:2023): 30, 50 ili 100",
     {},
     CellKind::Years,
     Presence::Optional,
     std::nullopt,
     {},
     &Member::vijek,
     nullptr,
     &calc::CoverInputs::serviceLife,
     "Uporabni vijek",
     95},
}};

// The index in kMemberColumns of the column with header name `key` (exactly as written), or
// kMemberColumns.size() for none.
constexpr std::size_t MemberColumnIndex(std::string_view key) {
    std::size_t c = 0;
    while (c < kMemberColumns.size() && key != kMemberColumns[c].key) {
        ++c;
    }
    return c;
}

// The column with header name `key` (exactly as written), or null.
const MemberColumn* FindMemberColumn(std::string_view key);

// The member's cell of a column.
inline const std::string& CellOf(const Member& member, const MemberColumn& column) {
    return member.*column.cell;
}
inline std::string& CellOf(Member& member, const MemberColumn& column) {
    return member.*column.cell;
}

// Whether a column is one of the yes/no columns read by ReadFlagCell.
constexpr bool IsFlag(const MemberColumn& column) {
    return column.kind == CellKind::Flag;
}

}  // namespace project
