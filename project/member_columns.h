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
    CellKind kind;
    Presence presence;
    std::string Member::*cell;                // the member's cell text (UTF-8)
    int width;                                // the project window's column width, pixels
    std::optional<calc::InputRange> range{};  // the accepted numbers (Millimetres, Count)
    const char* what = nullptr;  // the value's name in a message about its cell (UTF-8)
    // The calculation's input the cell is read into: a Flag column's yes/no, or an optional
    // whole number (null where the calculation reads the cell otherwise).
    bool calc::CoverInputs::*flag = nullptr;
    std::optional<std::int32_t> calc::CoverInputs::*number = nullptr;
    std::array<const char*, 2> spellings{};  // further headers read as the column (or null)
    std::array<const char*, 3> words{};      // the choices of a Word column (UTF-8; or null)
    // The calculation's inputs read from the cell: a failure about one of them is put on this
    // column (a tendon's diameter is the promjer cell's; the class list's failures have no
    // entry here and go to razredi).
    std::array<std::optional<calc::Input>, 2> failures{};
};

// The columns in their written order, which is the project window's order of its input columns.
inline constexpr std::array<MemberColumn, 21> kMemberColumns = {{
    {.key = kColumnOznaka,
     .title = "Oznaka",
     .tip = "Oznaka elementa (npr. „Temeljna ploča“)",
     .kind = CellKind::Name,
     .presence = Presence::Required,
     .cell = &Member::oznaka,
     .width = 210},
    {.key = kColumnRazredi,
     .title = "Razredi izloženosti",
     .tip = "Jedan ili više razreda izloženosti, npr. „XC4, XF1“ (upisati ili odabrati s popisa)",
     .kind = CellKind::ClassList,
     .presence = Presence::Required,
     .cell = &Member::razredi,
     .width = 130},
    {.key = kColumnPromjer,
     .title = "Promjer (mm)",
     .tip = "Promjer šipke armature u milimetrima",
     .kind = CellKind::Millimetres,
     .presence = Presence::Required,
     .cell = &Member::promjer,
     .width = 90,
     .range = calc::ranges::kBarDiameter,
     .what = "Promjer armature",
     .failures = {calc::Input::Diameter, calc::Input::TendonDiameter}},
    // A spreadsheet may drop the delta of the window's title.
    {.key = kColumnOdstupanje,
     .title = "Δc,dev (mm)",
     .tip = "Dopušteno odstupanje Δc,dev u milimetrima (prazno = 10)",
     .kind = CellKind::Millimetres,
     .presence = Presence::Always,
     .cell = &Member::odstupanje,
     .width = 90,
     .range = calc::ranges::kDeltaCdev,
     .what = "Odstupanje Delta c,dev",
     .spellings = {"c,dev (mm)", "odstupanje (mm)"},
     .failures = {calc::Input::DeltaCdev}},
    {.key = kColumnVijek100,
     .title = "Vijek 100 g.",
     .tip = "Projektirani uporabni vijek 100 godina (umjesto 50)",
     .kind = CellKind::Flag,
     .presence = Presence::Always,
     .cell = &Member::vijek100,
     .width = 80,
     .flag = &calc::CoverInputs::life100},
    {.key = kColumnSmanjenje,
     .title = "Smanjenje",
     .tip = "Razred čvrstoće betona dopušta smanjenje za jedan razred konstrukcije (-5 mm)",
     .kind = CellKind::Flag,
     .presence = Presence::Always,
     .cell = &Member::smanjenje,
     .width = 85,
     .flag = &calc::CoverInputs::strengthReduction},
    {.key = kColumnPrednapeto,
     .title = "Prednapeto",
     .tip = "Prednapeti element",
     .kind = CellKind::Flag,
     .presence = Presence::Always,
     .cell = &Member::prednapeto,
     .width = 85,
     .flag = &calc::CoverInputs::prestressed},
    {.key = kColumnTemelj,
     .title = "Temelj",
     .tip = "Prazno, „podloga“ (beton na podložnom betonu) ili „tlo“ (izravno na tlo)",
     .kind = CellKind::Word,
     .presence = Presence::Always,
     .cell = &Member::temelj,
     .width = 75,
     .words = {"podloga", "tlo"}},
    // The rest of clause 4.4.1: an empty cell leaves the input unused.
    {.key = kColumnPloca,
     .title = "Ploča",
     .tip =
         "Geometrija ploče (položaj armature ne ovisi o izvođenju): razred konstrukcije manji za 1",
     .kind = CellKind::Flag,
     .presence = Presence::Optional,
     .cell = &Member::ploca,
     .width = 50,
     .flag = &calc::CoverInputs::slab},
    {.key = kColumnKontrola,
     .title = "Kontrola",
     .tip = "Posebna kontrola kvalitete proizvodnje betona: razred konstrukcije manji za 1",
     .kind = CellKind::Flag,
     .presence = Presence::Optional,
     .cell = &Member::kontrola,
     .width = 65,
     .flag = &calc::CoverInputs::qualityControl},
    {.key = kColumnNeravno,
     .title = "Neravno",
     .tip = "Neravna površina (npr. izloženi agregat): c_min veći za dodatak skupa parametara",
     .kind = CellKind::Flag,
     .presence = Presence::Optional,
     .cell = &Member::neravno,
     .width = 65,
     .flag = &calc::CoverInputs::unevenSurface},
    {.key = kColumnSnop,
     .title = "Snop",
     .tip = "Broj šipki u snopu, 2 do 4 (prazno = pojedinačne šipke)",
     .kind = CellKind::Count,
     .presence = Presence::Optional,
     .cell = &Member::snop,
     .width = 45,
     .range = calc::ranges::kBundle,
     .what = "Broj šipki u snopu",
     .number = &calc::CoverInputs::bundle,
     .failures = {calc::Input::Bundle}},
    {.key = kColumnAgregat,
     .title = "Agregat (mm)",
     .tip = "Nazivna najveća veličina zrna agregata u milimetrima (prazno = nije zadana)",
     .kind = CellKind::Millimetres,
     .presence = Presence::Optional,
     .cell = &Member::agregat,
     .width = 80,
     .range = calc::ranges::kAggregate,
     .what = "Najveće zrno agregata",
     .number = &calc::CoverInputs::aggregate,
     .failures = {calc::Input::Aggregate}},
    {.key = kColumnKabel,
     .title = "Kabel (mm)",
     .tip = "Cijev kabela naknadno prednapetog elementa: promjer, npr. „60“, ili stranice, npr. "
            "„60x40“",
     .kind = CellKind::Duct,
     .presence = Presence::Optional,
     .cell = &Member::kabel,
     .width = 75,
     .failures = {calc::Input::Duct}},
    {.key = kColumnNatega,
     .title = "Natega",
     .tip = "Natega prethodno prednapetog elementa: uže, žica ili profilirana žica",
     .kind = CellKind::Word,
     .presence = Presence::Optional,
     .cell = &Member::natega,
     .width = 80,
     .words = {"uže", "žica", "profilirana"}},
    {.key = kColumnDcDurGama,
     .title = "Δc,dur,γ (mm)",
     .tip = "Dodatni sigurnosni sloj Δc_dur,γ u milimetrima (prazno = vrijednost skupa parametara)",
     .kind = CellKind::Millimetres,
     .presence = Presence::Optional,
     .cell = &Member::dcDurGama,
     .width = 90,
     .range = calc::ranges::kDcDur,
     .what = "Delta c_dur,gama",
     .number = &calc::CoverInputs::dcDurGamma,
     .failures = {calc::Input::DcDurGamma}},
    {.key = kColumnDcDurSt,
     .title = "Δc,dur,st (mm)",
     .tip = "Smanjenje za nehrđajući čelik Δc_dur,st u milimetrima (prazno = vrijednost skupa "
            "parametara)",
     .kind = CellKind::Millimetres,
     .presence = Presence::Optional,
     .cell = &Member::dcDurSt,
     .width = 90,
     .range = calc::ranges::kDcDur,
     .what = "Delta c_dur,st",
     .number = &calc::CoverInputs::dcDurSt,
     .failures = {calc::Input::DcDurSt}},
    {.key = kColumnDcDurAdd,
     .title = "Δc,dur,add (mm)",
     .tip = "Smanjenje za dodatnu zaštitu Δc_dur,add u milimetrima (prazno = vrijednost skupa "
            "parametara)",
     .kind = CellKind::Millimetres,
     .presence = Presence::Optional,
     .cell = &Member::dcDurAdd,
     .width = 95,
     .range = calc::ranges::kDcDur,
     .what = "Delta c_dur,add",
     .number = &calc::CoverInputs::dcDurAdd,
     .failures = {calc::Input::DcDurAdd}},
    {.key = kColumnSpone,
     .title = "Spone φ (mm)",
     .tip = "Promjer spona u milimetrima: daje i nazivni zaštitni sloj do spona",
     .kind = CellKind::Millimetres,
     .presence = Presence::Optional,
     .cell = &Member::spone,
     .width = 90,
     .range = calc::ranges::kLink,
     .what = "Promjer spona",
     .number = &calc::CoverInputs::link,
     .failures = {calc::Input::Link}},
    // EN 1992-1-1:2023: the exposure resistance classes ("XRC 3, XRDS 1,5") and the design
    // service life in years.
    {.key = kColumnErc,
     .title = "ERC",
     .tip = "Razredi otpornosti na izloženost (EN 1992-1-1:2023), npr. „XRC 3, XRDS 1,5“",
     .kind = CellKind::Text,
     .presence = Presence::Optional,
     .cell = &Member::erc,
     .width = 85,
     .failures = {calc::Input::Erc}},
    {.key = kColumnVijek,
     .title = "Vijek (god.)",
     .tip = "Projektirani uporabni vijek u godinama (EN 1992-1-1:2023): 30, 50 ili 100",
     .kind = CellKind::Years,
     .presence = Presence::Optional,
     .cell = &Member::vijek,
     .width = 95,
     .what = "Uporabni vijek",
     .number = &calc::CoverInputs::serviceLife,
     .failures = {calc::Input::ServiceLife}},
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
