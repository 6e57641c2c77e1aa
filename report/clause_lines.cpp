/*
 * Turns the optional parts of a calculation record into report pieces: input and result table rows
 * appended through AddRtfTableRow, list items through AddRtfListItem, and note or subtitle texts
 * returned as optional strings for the caller to place. Each piece is gated by record fields (a
 * positive Snop, KabelA, Natega, Agregat or PromjerSpone, a set flag, a named parameter set, or
 * the 2023 edition), so a record using none of them adds nothing. The functions share no state;
 * the order of lines in the report is the order in which they are called.
 */
#include "report/clause_lines.h"

#include "calc/cover_calculation.h"
#include "calc/lengths.h"
#include "calc/parameters.h"
#include "report/rtf_blocks.h"
#include "report/rtf_document.h"
#include "text/literal.h"

namespace report {
namespace {

using namespace text::literals;

// A plain data row: never a header and never a bold value, so rows built here differ only in label
// and value.
void Row(text::LineList& lines, std::string_view label, std::string_view value) {
    AddRtfTableRow(lines, label, value, false, false);
}

// A set other than the built-in one in its values (a renamed built-in set is named only).
bool HasOwnValues(const TRezultatProracuna& r) {
    // A null Parametri counts as no own values, so only a named set whose values differ from the
    // built-in ones gives true; ParameterSetNote and EditionValuesNote both turn on this test.
    return r.Parametri && !calc::HasBuiltInValues(*r.Parametri);
}

}  // namespace

// Rows come out in the fixed order of the checks below, whatever order the inputs were given in;
// each guard is zero or false for an unused input.
void AddFurtherInputRows(text::LineList& lines, const TRezultatProracuna& r) {
    if (r.Ploca) {
        Row(lines, "Geometrija ploče (-1 razred konstrukcije)"_w, YesNo(true));
    }
    // The label follows the edition: the 2023 edition names the quality system's Delta c_dev term
    // from table 6.7, any other edition the one-class reduction.
    if (r.KontrolaKvalitete) {
        Row(lines,
            r.Izdanje == calc::kEdition2023
                ? "Sustav osiguranja kvalitete (Delta c_dev, tablica 6.7)"
                : "Posebna kontrola kvalitete (-1 razred konstrukcije)",
            YesNo(true));
    }
    if (r.Snop > 0) {
        // For Snop 3 the value reads "3 šipke".
        Row(lines, "Snop šipki"_w, std::to_string(r.Snop) + std::string(" šipke"_w));
    }
    if (r.KabelA > 0) {
        Row(lines, "Zaštitna cijev natege"_w, calc::DuctText(r));
    }
    if (r.Natega > 0) {
        Row(lines, "Prethodno napeta natega", calc::TendonKindName(r.Natega));
    }
    if (r.Agregat > 0) {
        Row(lines, "Najveće zrno agregata"_w, calc::Millimetres(r.Agregat));
    }
    // Once the flag is set all three terms are shown together, a zero term included.
    if (r.ImaDcDur) {
        Row(lines, "Delta c_dur,gama", calc::Millimetres(r.DcDurGama));
        Row(lines, "Delta c_dur,st", calc::Millimetres(r.DcDurSt));
        Row(lines, "Delta c_dur,add", calc::Millimetres(r.DcDurAdd));
    }
    if (r.NeravnaPovrsina) {
        Row(lines, "Neravna površina"_w, YesNo(true));
    }
    // The abrasion class is shown as stored text; an empty string means no row.
    if (!r.Habanje.empty()) {
        Row(lines, "Habanje (mjerodavni razred)"_w, r.Habanje);
    }
    if (r.PromjerSpone > 0) {
        Row(lines, "Promjer spona", calc::Millimetres(r.PromjerSpone));
    }
}

// With no set named nothing is written, not even the heading line.
void AddParameterSet(text::LineList& lines, const TRezultatProracuna& r) {
    if (!r.Parametri) {
        return;
    }
    // The set's name goes through RtfEscapeUtf8, so letters Windows-1250 lacks survive as Unicode
    // escapes; the difference lines below go through RtfEscape as Windows-1250.
    lines.Add("\\pard\\sa60 " + RtfEscapeUtf8("Parametri: " + r.Parametri->naziv) + "\\par");
    const auto differences = calc::ParameterDifferences(*r.Parametri);
    // An empty difference list still gets one item, so the name never stands alone.
    if (differences.empty()) {
        AddRtfListItem(lines, "- sve vrijednosti jednake su preporučenima"_w);
    }
    for (const auto& line : differences) {
        AddRtfListItem(lines, "- " + line);
    }
}

// The only row in this file with a bold value; its guard matches LinkNote's, so the row and the
// note appear together.
void AddLinkResultRow(text::LineList& lines, const TRezultatProracuna& r) {
    if (r.PromjerSpone > 0) {
        AddRtfTableRow(lines, "Zaštitni sloj do spona c_nom (za nacrt)"_w,
                       calc::Millimetres(r.CnomSpone), false, true);
    }
}

std::string DiameterLabel(const TRezultatProracuna& r) {
    return r.Natega > 0 ? "Promjer natege" : "Promjer armature";
}

std::string DiameterValue(const TRezultatProracuna& r) {
    // A tendon's diameter is formatted by TenthsText with " mm" added, a bar's through
    // Millimetres.
    return r.Natega > 0 ? calc::TenthsText(r.PromjerNatege) + " mm" : calc::Millimetres(r.Promjer);
}

// KabelA 90 and KabelB 40 give "90x40"; KabelB 0 gives "90" alone.
std::string DuctSize(const TRezultatProracuna& r) {
    std::string size = std::to_string(r.KabelA);
    if (r.KabelB > 0) {
        size += 'x';
        size += std::to_string(r.KabelB);
    }
    return size;
}

// A duct wins over a tendon, which wins over the plain prestressed flag; a record with both KabelA
// and Natega shows only the duct.
std::string PrestressedValue(const TRezultatProracuna& r) {
    if (r.KabelA > 0) {
        return "da (kabelska cijev " + DuctSize(r) + ")";
    }
    if (r.Natega > 0) {
        return "da (natega, " + std::string(calc::TendonKindName(r.Natega)) + " " +
               calc::TenthsText(r.PromjerNatege) + ")";
    }
    return std::string(YesNo(r.JePrednapeti));
}

std::optional<std::string> ParameterSetNote(const TRezultatProracuna& r) {
    if (!HasOwnValues(r)) {
        return std::nullopt;
    }
    return "- Korištene su vrijednosti skupa parametara „" + r.Parametri->naziv +
           "“; vrijednosti različite od preporučenih u EN 1992-1-1 navedene su u odjeljku 1.";
}

std::optional<std::string> BondNote(const TRezultatProracuna& r) {
    // The aggregate limit of the record's parameter set.
    const std::int32_t limit = calc::ParametersOf(r.Parametri).agregatGranica;
    // Only with no bundle, duct, tendon or aggregate given and a limit equal to the built-in one
    // does the fixed single-bar note stay.
    if (r.Snop == 0 && r.KabelA == 0 && r.Natega == 0 && r.Agregat == 0 &&
        limit == calc::BuiltInParameters().agregatGranica) {
        return std::nullopt;
    }
    // Same precedence as the row values: bundle, then duct, then tendon, then a single bar; Snop 2
    // gives "snop od 2 šipke".
    const std::string what = r.Snop > 0
                                 ? "snop od " + std::to_string(r.Snop) + std::string(" šipke"_w)
                             : r.KabelA > 0 ? std::string("zaštitnu cijev natege"_w)
                             : r.Natega > 0 ? std::string("prethodno napetu nategu")
                                            : std::string("pojedinačnu šipku"_w);
    // A given aggregate is named exactly; otherwise the note says "up to" the set's limit, which
    // is how a set with another limit gets named.
    const std::string aggregate =
        r.Agregat > 0 ? std::string("najveće zrno agregata "_w) + calc::Millimetres(r.Agregat)
                      : std::string("najveće zrno agregata do "_w) + calc::Millimetres(limit);
    return "- c_min,b uzet je za " + what + " i " + aggregate + ".";
}

std::optional<std::string> ReductionNote(const TRezultatProracuna& r) {
    // Both classes are inserted as stored text.
    if (!r.SmanjenjeRazreda) {
        return std::nullopt;
    }
    return std::string(
               "- Smanjenje za jedan razred konstrukcije vrijedi uz beton razreda "
               "čvrstoće najmanje "_w) +
           r.RazredCvrstoce +
           std::string(" (tablica 4.3N); indikativni minimalni razred prema tablici E.1N je "_w) +
           r.MinRazredBetona + ".";
}

std::optional<std::string> TendonRuleNote(const TRezultatProracuna& r) {
    // Only one note is returned, tried in this order: 2023 edition with a duct or tendon, 2023
    // edition with only the prestressed flag, then a duct, then a tendon.
    if (r.Izdanje == calc::kEdition2023 && (r.KabelA > 0 || r.Natega > 0)) {
        return std::string(
            "- c_min,b zaštitne cijevi ili prethodno napete natege uzet je prema vrijednosti "
            "skupa parametara (čl. 6.5.2.3); EN 1992-1-1:2023 za to nema potvrđene "
            "preporučene vrijednosti."_w);
    }
    if (r.Izdanje == calc::kEdition2023 && r.JePrednapeti) {
        return std::string(
            "- Za natege provjeriti c_min,b posebno (čl. 6.5.2.3): ugrađeni skup izdanja 2023 "
            "za zaštitne cijevi i prethodno napete natege ne daje vrijednost."_w);
    }
    // The duct note's upper bound comes from the set's kabelGranica, so a set with its own limit
    // changes the text.
    if (r.KabelA > 0) {
        return std::string(
                   "- c_min,b zaštitne cijevi naknadno napetih natega: promjer okrugle "
                   "cijevi, za pravokutnu veća od manje stranice i polovine veće, najviše "_w) +
               calc::Millimetres(calc::ParametersOf(r.Parametri).kabelGranica) +
               std::string(" (čl. 4.4.1.2(3))."_w);
    }
    if (r.Natega > 0) {
        return std::string(
            "- c_min,b prethodno napetih natega: 1,5 x promjer užeta ili glatke "
            "žice, 2,5 x promjer profilirane žice (čl. 4.4.1.2(3))."_w);
    }
    return std::nullopt;
}

std::optional<std::string> LinkNote(const TRezultatProracuna& r) {
    // Zero means no links; AddLinkResultRow tests the same field.
    if (r.PromjerSpone == 0) {
        return std::nullopt;
    }
    return std::string("- Na nacrt se upisuje zaštitni sloj do spona c_nom = "_w) +
           calc::Millimetres(r.CnomSpone) +
           std::string(
               " (veći od c_nom spona i c_nom glavne armature umanjenog za promjer "
               "spona)."_w);
}

std::optional<std::string> EditionSubtitle(const TRezultatProracuna& r) {
    // Only the 2023 edition gets a subtitle.
    if (r.Izdanje != calc::kEdition2023) {
        return std::nullopt;
    }
    return std::string("prema EN 1992-1-1:2023, točka 6.5"_w);
}

void AddEditionLine(text::LineList& lines, const TRezultatProracuna& r) {
    // The edition name goes through RtfEscape, so it is taken as Windows-1250 text.
    if (r.Izdanje == calc::kEdition2023) {
        lines.Add("\\pard\\sa60 " + RtfEscape("Izdanje: " + calc::EditionName(r.Izdanje)) +
                  "\\par");
    }
}

void AddEditionInputRows(text::LineList& lines, const TRezultatProracuna& r) {
    if (r.Izdanje != calc::kEdition2023) {
        return;
    }
    // For the 2023 edition the ERC row always appears, showing "-" when no class was given.
    Row(lines, "Razred otpornosti na izloženost (ERC)"_w, r.Erc.empty() ? "-" : r.Erc);
    if (r.PoboljsanaIzvedba) {
        Row(lines, "Poboljšana ugradnja ili njega (Delta c_min,exc)"_w, YesNo(true));
    }
    if (r.PosebneMjere) {
        Row(lines, "Posebne mjere (Delta c_dur,red1)", YesNo(true));
    }
}

void AddEditionResultRows(text::LineList& lines, const TRezultatProracuna& r) {
    if (r.Izdanje != calc::kEdition2023) {
        return;
    }
    // "Delta " in these labels becomes the Greek capital delta in RtfEscape, so "Delta c_dev"
    // prints as Δc_dev.
    Row(lines, "suma Delta c (čl. 6.5.2.2)"_w, calc::Millimetres(r.SumaDc));
    Row(lines, "Delta c_dev (tablica 6.7)", calc::Millimetres(r.DeltaCdevUkupno));
}

std::optional<std::string> EditionValuesNote(const TRezultatProracuna& r) {
    // A 2023 record whose set has its own values gets ParameterSetNote instead, so the two notes
    // never both appear.
    if (r.Izdanje != calc::kEdition2023 || HasOwnValues(r)) {
        return std::nullopt;
    }
    return std::string(
        "- Korištene su preporučene vrijednosti iz EN 1992-1-1:2023 (tablice 6.3, 6.4 i 6.7, "
        "čl. 6.5.2.2 i 6.5.2.3). Provjeriti nacionalni dodatak."_w);
}

const std::string& RequiredStrengthClass(const TRezultatProracuna& r) {
    // Returns a reference into r, valid only while r lives.
    return r.PotrebniRazredBetona.empty() ? r.MinRazredBetona : r.PotrebniRazredBetona;
}

}  // namespace report
