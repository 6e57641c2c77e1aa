#pragma once

// The fields of a member's result record, listed once: each with its name in the JSON record
// (the command line's --json, a table's records), its value, when the record carries it, and
// for a result column its title in the results table and the project window. The JSON writer,
// the results table and the project window's result columns all walk this list.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "calc/cover_calculation.h"
#include "calc/parameters.h"
#include "calc/rezultat.h"
#include "report/trace_text.h"
#include "text/encoding.h"

namespace project {

// A value of the record: a flag, a whole number, a decimal or a text (UTF-8).
using FieldValue = std::variant<bool, std::int32_t, double, std::string>;

// What a field is read from: the calculation's record and the governing class of the member's
// class list (Windows-1250; the record's class for a single class).
struct RecordOf {
    const TRezultatProracuna& record;
    std::string_view governing;
};

// The part of the JSON record a field belongs to, in the record's order. Classes is written
// beside the class list ("Razredi"), only for a member of several classes.
enum class FieldGroup {
    Classes,       // the governing class
    Record,        // the sixteen fields of the record, the structural and required strength class
    FurtherInput,  // the further inputs of clause 4.4.1 the record used, the set's name
    Edition,       // the edition and the terms of the 2023 edition
};

struct ResultField {
    const char* key = nullptr;  // the name in the JSON record
    FieldGroup group = FieldGroup::Record;
    FieldValue (*value)(const RecordOf&) = nullptr;
    bool (*present)(const RecordOf&) = nullptr;  // whether the record carries it; null: always
    const char* title = nullptr;  // the results table's column title (UTF-8); null: no column
    int column = 0;               // the column's place among the result columns, from 1
    bool window = false;          // also a result column of the project window
    bool strong = false;          // the cell a reader looks for first (c_nom)
    // Whether the column's cell shows the value (empty where not); null: where present.
    bool (*shown)(const RecordOf&) = nullptr;
    // The label of the value's line in the command line's plain output (UTF-8; a number follows
    // in mm); null: no line of its own.
    const char* plainTitle = nullptr;
};

namespace fields {

inline std::string Utf8(std::string_view cp1250) {
    return text::Cp1250ToUtf8(cp1250);
}
inline bool Of2023(const RecordOf& r) {
    return r.record.Izdanje == calc::kEdition2023;
}

}  // namespace fields

// Every field in the order of the JSON record.
inline constexpr ResultField kResultFields[] = {
    {.key = "MjerodavniRazred",
     .group = FieldGroup::Classes,
     .value = [](const RecordOf& r) -> FieldValue { return fields::Utf8(r.governing); },
     .title = "Mjerodavni",
     .column = 1,
     .window = true},
    {.key = "Razred",
     .value = [](const RecordOf& r) -> FieldValue { return fields::Utf8(r.record.Razred); }},
    {.key = "Opis",
     .value = [](const RecordOf& r) -> FieldValue { return fields::Utf8(r.record.Opis); }},
    {.key = "Promjer", .value = [](const RecordOf& r) -> FieldValue { return r.record.Promjer; }},
    // The Δc,dev used: the member's, or the set's for none given.
    {.key = "DeltaCdev",
     .value = [](const RecordOf& r) -> FieldValue { return r.record.DeltaCdev; },
     .title = "Δc,dev u proračunu (mm)",
     .column = 6},
    {.key = "Vijek100", .value = [](const RecordOf& r) -> FieldValue { return r.record.Vijek100; }},
    {.key = "SmanjenjeRazreda",
     .value = [](const RecordOf& r) -> FieldValue { return r.record.SmanjenjeRazreda; }},
    {.key = "RazredCvrstoce",
     .value = [](const RecordOf& r) -> FieldValue {
         return fields::Utf8(r.record.RazredCvrstoce);
     }},
    {.key = "JePrednapeti",
     .value = [](const RecordOf& r) -> FieldValue { return r.record.JePrednapeti; }},
    {.key = "NacinTemelja",
     .value = [](const RecordOf& r) -> FieldValue { return r.record.NacinTemelja; }},
    {.key = "CminDurOsnovni",
     .value = [](const RecordOf& r) -> FieldValue { return r.record.CminDurOsnovni; }},
    {.key = "CminDur",
     .value = [](const RecordOf& r) -> FieldValue { return r.record.CminDur; },
     .title = "c_min,dur (mm)",
     .column = 3,
     .window = true},
    {.key = "CminB",
     .value = [](const RecordOf& r) -> FieldValue { return r.record.CminB; },
     .title = "c_min,b (mm)",
     .column = 4,
     .window = true},
    {.key = "Cmin",
     .value = [](const RecordOf& r) -> FieldValue { return r.record.Cmin; },
     .title = "c_min (mm)",
     .column = 5,
     .window = true},
    {.key = "Cnom",
     .value = [](const RecordOf& r) -> FieldValue { return r.record.Cnom; },
     .title = "c_nom (mm)",
     .column = 7,
     .window = true,
     .strong = true,
     .plainTitle = "Zaštitni sloj betona: c_nom = "},
    {.key = "MinRazredBetona",
     .value = [](const RecordOf& r) -> FieldValue {
         return fields::Utf8(r.record.MinRazredBetona);
     }},
    {.key = "Postupak",
     .value = [](const RecordOf& r) -> FieldValue {
         return fields::Utf8(report::TraceText(r.record));
     }},
    // "S1".."S6"; "-" in the record and an empty cell where the edition has no structural class.
    {.key = "RazredKonstrukcije",
     .value = [](const RecordOf& r) -> FieldValue {
         return calc::StructuralClassName(r.record.RazredKonstrukcije);
     },
     .title = "Razred konstr.",
     .column = 2,
     .window = true,
     .shown = [](const RecordOf& r) { return r.record.RazredKonstrukcije > 0; }},
    // The strength class the cover relies on, as the calculation gives it.
    {.key = "PotrebniRazredBetona",
     .value = [](const RecordOf& r) -> FieldValue {
         return fields::Utf8(r.record.PotrebniRazredBetona);
     },
     .title = "Min. razred betona",
     .column = 9,
     .window = true,
     .plainTitle = "Minimalni razred betona: "},
    // The further inputs, each only where the record used it.
    {.key = "Ploca",
     .group = FieldGroup::FurtherInput,
     .value = [](const RecordOf&) -> FieldValue { return true; },
     .present = [](const RecordOf& r) { return r.record.Ploca; }},
    {.key = "KontrolaKvalitete",
     .group = FieldGroup::FurtherInput,
     .value = [](const RecordOf&) -> FieldValue { return true; },
     .present = [](const RecordOf& r) { return r.record.KontrolaKvalitete; }},
    {.key = "NeravnaPovrsina",
     .group = FieldGroup::FurtherInput,
     .value = [](const RecordOf&) -> FieldValue { return true; },
     .present = [](const RecordOf& r) { return r.record.NeravnaPovrsina; }},
    {.key = "Snop",
     .group = FieldGroup::FurtherInput,
     .value = [](const RecordOf& r) -> FieldValue { return r.record.Snop; },
     .present = [](const RecordOf& r) { return r.record.Snop != 0; }},
    {.key = "Agregat",
     .group = FieldGroup::FurtherInput,
     .value = [](const RecordOf& r) -> FieldValue { return r.record.Agregat; },
     .present = [](const RecordOf& r) { return r.record.Agregat != 0; }},
    {.key = "KabelA",
     .group = FieldGroup::FurtherInput,
     .value = [](const RecordOf& r) -> FieldValue { return r.record.KabelA; },
     .present = [](const RecordOf& r) { return r.record.KabelA != 0; }},
    {.key = "KabelB",
     .group = FieldGroup::FurtherInput,
     .value = [](const RecordOf& r) -> FieldValue { return r.record.KabelB; },
     .present = [](const RecordOf& r) { return r.record.KabelB != 0; }},
    {.key = "Natega",
     .group = FieldGroup::FurtherInput,
     .value = [](const RecordOf& r) -> FieldValue { return r.record.Natega; },
     .present = [](const RecordOf& r) { return r.record.Natega != 0; }},
    // The tendon's diameter in mm (the record holds tenths).
    {.key = "PromjerNatege",
     .group = FieldGroup::FurtherInput,
     .value = [](const RecordOf& r) -> FieldValue { return r.record.PromjerNatege / 10.0; },
     .present = [](const RecordOf& r) { return r.record.Natega != 0; }},
    {.key = "DcDurGama",
     .group = FieldGroup::FurtherInput,
     .value = [](const RecordOf& r) -> FieldValue { return r.record.DcDurGama; },
     .present = [](const RecordOf& r) { return r.record.ImaDcDur; }},
    {.key = "DcDurSt",
     .group = FieldGroup::FurtherInput,
     .value = [](const RecordOf& r) -> FieldValue { return r.record.DcDurSt; },
     .present = [](const RecordOf& r) { return r.record.ImaDcDur; }},
    {.key = "DcDurAdd",
     .group = FieldGroup::FurtherInput,
     .value = [](const RecordOf& r) -> FieldValue { return r.record.DcDurAdd; },
     .present = [](const RecordOf& r) { return r.record.ImaDcDur; }},
    {.key = "Habanje",
     .group = FieldGroup::FurtherInput,
     .value = [](const RecordOf& r) -> FieldValue { return fields::Utf8(r.record.Habanje); },
     .present = [](const RecordOf& r) { return !r.record.Habanje.empty(); }},
    {.key = "DodatakHabanja",
     .group = FieldGroup::FurtherInput,
     .value = [](const RecordOf& r) -> FieldValue { return r.record.DodatakHabanja; },
     .present = [](const RecordOf& r) { return !r.record.Habanje.empty(); }},
    {.key = "PromjerSpone",
     .group = FieldGroup::FurtherInput,
     .value = [](const RecordOf& r) -> FieldValue { return r.record.PromjerSpone; },
     .present = [](const RecordOf& r) { return r.record.PromjerSpone > 0; }},
    // The cover to the links is the drawing's value only where the member has links.
    {.key = "CnomSpone",
     .group = FieldGroup::FurtherInput,
     .value = [](const RecordOf& r) -> FieldValue { return r.record.CnomSpone; },
     .present = [](const RecordOf& r) { return r.record.PromjerSpone > 0; },
     .title = "c_nom do spona (mm)",
     .column = 8,
     .window = true,
     .plainTitle = "Zaštitni sloj do spona (za nacrt): c_nom = "},
    // The name (UTF-8) of a set other than the built-in one.
    {.key = "Parametri",
     .group = FieldGroup::FurtherInput,
     .value = [](const RecordOf& r) -> FieldValue { return r.record.Parametri->naziv; },
     .present = [](const RecordOf& r) { return r.record.Parametri != nullptr; }},
    // The edition, for a record of the 2023 edition or of a named set; the rest for 2023 only.
    {.key = "Izdanje",
     .group = FieldGroup::Edition,
     .value = [](const RecordOf& r) -> FieldValue { return r.record.Izdanje; },
     .present =
         [](const RecordOf& r) { return fields::Of2023(r) || r.record.Parametri != nullptr; }},
    {.key = "Erc",
     .group = FieldGroup::Edition,
     .value = [](const RecordOf& r) -> FieldValue { return fields::Utf8(r.record.Erc); },
     .present = fields::Of2023},
    {.key = "VijekGodina",
     .group = FieldGroup::Edition,
     .value = [](const RecordOf& r) -> FieldValue { return r.record.VijekGodina; },
     .present = fields::Of2023},
    {.key = "PoboljsanaIzvedba",
     .group = FieldGroup::Edition,
     .value = [](const RecordOf&) -> FieldValue { return true; },
     .present = [](const RecordOf& r) { return fields::Of2023(r) && r.record.PoboljsanaIzvedba; }},
    {.key = "PosebneMjere",
     .group = FieldGroup::Edition,
     .value = [](const RecordOf&) -> FieldValue { return true; },
     .present = [](const RecordOf& r) { return fields::Of2023(r) && r.record.PosebneMjere; }},
    {.key = "DcMin30",
     .group = FieldGroup::Edition,
     .value = [](const RecordOf& r) -> FieldValue { return r.record.DcMin30; },
     .present = fields::Of2023},
    {.key = "DcMinExc",
     .group = FieldGroup::Edition,
     .value = [](const RecordOf& r) -> FieldValue { return r.record.DcMinExc; },
     .present = fields::Of2023},
    {.key = "DcMinP",
     .group = FieldGroup::Edition,
     .value = [](const RecordOf& r) -> FieldValue { return r.record.DcMinP; },
     .present = fields::Of2023},
    {.key = "DcDurRed1",
     .group = FieldGroup::Edition,
     .value = [](const RecordOf& r) -> FieldValue { return r.record.DcDurRed1; },
     .present = fields::Of2023},
    {.key = "DcDurRed2",
     .group = FieldGroup::Edition,
     .value = [](const RecordOf& r) -> FieldValue { return r.record.DcDurRed2; },
     .present = fields::Of2023},
    {.key = "DcDurAbr",
     .group = FieldGroup::Edition,
     .value = [](const RecordOf& r) -> FieldValue { return r.record.DcDurAbr; },
     .present = fields::Of2023},
    {.key = "SumaDc",
     .group = FieldGroup::Edition,
     .value = [](const RecordOf& r) -> FieldValue { return r.record.SumaDc; },
     .present = fields::Of2023},
    {.key = "DeltaCdevUkupno",
     .group = FieldGroup::Edition,
     .value = [](const RecordOf& r) -> FieldValue { return r.record.DeltaCdevUkupno; },
     .present = fields::Of2023},
    {.key = "BezUcinka",
     .group = FieldGroup::Edition,
     .value = [](const RecordOf& r) -> FieldValue { return fields::Utf8(r.record.BezUcinka); },
     .present = [](const RecordOf& r) { return fields::Of2023(r) && !r.record.BezUcinka.empty(); }},
};

// How many result columns there are: all (the results table), or the project window's.
constexpr std::size_t CountResultColumns(bool windowOnly) {
    std::size_t n = 0;
    for (const ResultField& f : kResultFields) {
        n += f.title != nullptr && (!windowOnly || f.window) ? 1 : 0;
    }
    return n;
}

// The result columns in their order: all (the results table), or the project window's.
template <bool windowOnly>
constexpr std::array<const ResultField*, CountResultColumns(windowOnly)> ResultColumnsOf() {
    std::array<const ResultField*, CountResultColumns(windowOnly)> columns{};
    std::size_t at = 0;
    for (int place = 1; at < columns.size(); ++place) {
        for (const ResultField& f : kResultFields) {
            if (f.column == place && f.title != nullptr && (!windowOnly || f.window)) {
                columns[at++] = &f;
            }
        }
    }
    return columns;
}
inline constexpr auto kResultColumns = ResultColumnsOf<false>();
inline constexpr auto kWindowResultColumns = ResultColumnsOf<true>();

// The field of the JSON record named key; null for none.
constexpr const ResultField* FindResultField(std::string_view key) {
    for (const ResultField& f : kResultFields) {
        if (key == f.key) {
            return &f;
        }
    }
    return nullptr;
}

// Whether the record carries the field.
inline bool FieldPresent(const ResultField& f, const RecordOf& r) {
    return f.present == nullptr || f.present(r);
}

// Whether the field's column shows its value for the record.
inline bool FieldShown(const ResultField& f, const RecordOf& r) {
    return f.shown != nullptr ? f.shown(r) : FieldPresent(f, r);
}

}  // namespace project
