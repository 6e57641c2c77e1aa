#include "project/summary_writer.h"

#include <array>
#include <bitset>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "calc/cover_calculation.h"
#include "calc/lengths.h"
#include "calc/parameters.h"
#include "project/cell_notes.h"
#include "project/edition_compare.h"
#include "project/ifc_members.h"
#include "report/clause_lines.h"
#include "report/rtf_blocks.h"
#include "report/rtf_document.h"
#include "text/encoding.h"
#include "text/file_io.h"
#include "text/literal.h"
#include "text/trim.h"

namespace project {
namespace {

using namespace text::literals;
using report::RtfCell;
using Part = SummaryWriter::Medium::Part;

// Right edges of the thirteen columns, twips from the left margin; the last ends where the
// calculation report's tables end. Each is as narrow as its bold 7 pt header (two-word headers
// on two lines) and its 8 pt values allow without breaking a word; the member's name takes
// what is left.
constexpr int kEdges[] = {1230, 1920, 2600, 3250, 3960, 4570, 5280,
                          6130, 6715, 7390, 8060, 8610, 9300};
constexpr std::size_t kLast = std::size(kEdges) - 1;

// Whether the record's largest aggregate is above its set's limit (c_min,b increased).
bool AggregateAboveLimit(const TRezultatProracuna& r) {
    return r.Agregat > calc::ParametersOf(r.Parametri).agregatGranica;
}

// The short marks of the conditions column, in their written order, with what they stand for.
struct Condition {
    const char* mark;
    std::string_view meaning;
    bool (*applies)(const TRezultatProracuna& r);
};
const Condition kConditions[] = {
    {"V100", "projektirani uporabni vijek 100 godina"_w,
     [](const TRezultatProracuna& r) { return r.Vijek100; }},
    {"R", "smanjenje za razred čvrstoće betona"_w,
     [](const TRezultatProracuna& r) { return r.SmanjenjeRazreda; }},
    {"PL", "geometrija ploče"_w, [](const TRezultatProracuna& r) { return r.Ploca; }},
    {"K", "posebna kontrola kakvoće betona"_w,
     [](const TRezultatProracuna& r) { return r.KontrolaKvalitete; }},
    {"P", "prednapeti element"_w, [](const TRezultatProracuna& r) { return r.JePrednapeti; }},
    {"KB", "kabelska cijev naknadnog prednapinjanja"_w,
     [](const TRezultatProracuna& r) { return r.KabelA > 0; }},
    {"NT", "natega prethodnog prednapinjanja"_w,
     [](const TRezultatProracuna& r) { return r.Natega != 0; }},
    {"SN", "snop šipki"_w, [](const TRezultatProracuna& r) { return r.Snop > 0; }},
    {"A", "najveće zrno agregata iznad granice (c_min,b povećan)"_w, AggregateAboveLimit},
    {"D", "dodaci Delta c_dur (4.4.1.2(6) do (8))"_w,
     [](const TRezultatProracuna& r) { return r.ImaDcDur; }},
    {"N", "neravna površina"_w, [](const TRezultatProracuna& r) { return r.NeravnaPovrsina; }},
    {"TP", "temelj na podložnom betonu"_w,
     [](const TRezultatProracuna& r) { return r.NacinTemelja == 1; }},
    {"TT", "temelj izravno na tlu"_w,
     [](const TRezultatProracuna& r) { return r.NacinTemelja == 2; }},
};

// The marks of the conditions that shaped the record's cover, blank separated.
std::string ConditionMarks(const TRezultatProracuna& r) {
    std::string marks;
    for (const Condition& c : kConditions) {
        if (c.applies(r)) {
            if (!marks.empty()) {
                marks += ' ';
            }
            marks += c.mark;
        }
    }
    return marks;
}

// The set a summary was calculated with and every value that differs from the recommended one.
void AddParameterBlock(text::LineList& lines, const calc::DesignParameters& parameters) {
    lines.Add("\\pard\\sa60 " + report::RtfEscapeUtf8("Parametri: " + parameters.naziv) + "\\par");
    const std::vector<std::string> differences = calc::ParameterDifferences(parameters);
    if (differences.empty()) {
        report::AddRtfListItem(lines, "- Sve vrijednosti jednake su preporučenima."_w);
    }
    for (const std::string& difference : differences) {
        report::AddRtfListItem(lines, "- " + difference);
    }
    lines.Add("\\pard\\sa120\\par");
}

void AddTitleBlock(text::LineList& lines, const Project& project, std::string_view dateText,
                   const calc::DesignParameters* parameters) {
    report::AddRtfDocumentStart(lines);
    report::AddRtfPageNumbers(lines);
    lines.Add("\\pard\\qc\\sa120\\b\\fs32 " +
              report::RtfEscape("Zbirni proračun zaštitnog sloja betona"_w) + "\\b0\\fs20\\par");
    lines.Add("\\pard\\qc\\sa240 " + report::RtfEscape("prema HRN EN 1992-1-1, poglavlje 4.4.1") +
              "\\par");
    if (!project.projekt.empty()) {
        lines.Add("\\pard\\sa60 " + report::RtfEscapeUtf8("Projekt: " + project.projekt) + "\\par");
    }
    if (!project.autor.empty()) {
        lines.Add("\\pard\\sa60 " + report::RtfEscapeUtf8("Autor: " + project.autor) + "\\par");
    }
    lines.Add("\\pard\\sa120 " + report::RtfEscape(std::string("Datum izrade: ").append(dateText)) +
              "\\par");
    if (parameters != nullptr) {
        AddParameterBlock(lines, *parameters);
    }
}

// A summary with members that were not calculated says so above the table, in bold.
void AddFailureWarning(text::LineList& lines, std::size_t failed) {
    if (failed > 0) {
        lines.Add("\\pard\\sa120\\b " +
                  report::RtfEscape("Upozorenje: elementi označeni s GREŠKA nisu izračunati "
                                    "(broj elemenata s greškom: "_w) +
                  std::to_string(failed) + ").\\b0\\par");
    }
}

void AddHeaderRow(text::LineList& lines) {
    const std::string_view titles[] = {
        "Oznaka", "Razredi", "Mjerod. razred",    "Razred konstr.", "Promjer",
        "Spone",  "c_min,b", "c_min,dur",         "c_min",          "Delta c_dev",
        "c_nom",  "Uvjeti",  "Min. razred betona"};
    std::vector<RtfCell> cells;
    for (std::size_t i = 0; i < std::size(titles); ++i) {
        cells.push_back({std::string(titles[i]), kEdges[i], true});
    }
    report::AddRtfCellsRow(lines, cells, true);
}

// LibreOffice Writer reads an RTF table in a time that grows with the square of its rows (a
// table of 2,000 members took minutes, one of 10,000 never finished in time), and prints it
// from DOCX no faster. The members are therefore written as tables of at most this many rows,
// each headed by the header row (repeated at the top of every page); a summary of up to this
// many members is one table, as before.
constexpr std::size_t kMembersPerTable = 100;

// Ends a table of members and heads the next one: a paragraph one point high between them (RTF
// joins rows with nothing between them into one table), then the header row.
void StartNextTable(text::LineList& lines) {
    lines.Add("{\\pard\\sl-20\\slmult0\\fs2\\par}");
    AddHeaderRow(lines);
}

// The message on one line: the line breaks of a many-line message become blanks.
std::string OneLine(const std::string& message) {
    std::string line;
    for (const char c : message) {
        if (c == '\r') {
            continue;
        }
        line += c == '\n' ? ' ' : c;
    }
    return line;
}

// The diameter c_min,b starts from: the bar's, "2×25" for a bundle of two 25 mm bars, a
// tendon's with its decimal ("15,7"), the duct's ("cijev 60x40") for a post-tensioned member.
std::string BarDiameter(const TRezultatProracuna& r) {
    if (r.KabelA > 0) {
        return "cijev " + report::DuctSize(r);
    }
    if (r.Natega > 0) {
        return calc::TenthsText(r.PromjerNatege);
    }
    const std::string bar = std::to_string(r.Promjer);
    return r.Snop > 0 ? std::to_string(r.Snop) + std::string("×"_w) + bar : bar;
}

void AddMemberRow(text::LineList& lines, const Member& m, const MemberResult& r) {
    const std::string oznaka = text::TrimControl(m.oznaka);
    if (!r.ok) {
        report::AddRtfCellsRow(lines,
                               {{oznaka, kEdges[0], false, true},
                                {text::TrimControl(m.razredi), kEdges[1], false, true},
                                {"GREŠKA (stupac " + r.column + "): " + OneLine(r.message),
                                 kEdges[kLast], true, true}},
                               false);
        return;
    }
    std::string classes;
    for (const auto& code : r.classes) {
        classes += (classes.empty() ? "" : ", ") + code;
    }
    const TRezultatProracuna& rec = r.record;
    std::string cnom = std::to_string(rec.Cnom);
    if (rec.PromjerSpone > 0) {
        cnom += " / " + std::to_string(rec.CnomSpone);
    }
    report::AddRtfCellsRow(
        lines,
        {{oznaka, kEdges[0], false, true},
         {classes, kEdges[1], false},
         {r.governing, kEdges[2], false},
         {calc::StructuralClassName(rec.RazredKonstrukcije), kEdges[3], false},
         {BarDiameter(rec), kEdges[4], false},
         {rec.PromjerSpone > 0 ? std::to_string(rec.PromjerSpone) : std::string(), kEdges[5],
          false},
         {std::to_string(rec.CminB), kEdges[6], false},
         {std::to_string(rec.CminDur), kEdges[7], false},
         {std::to_string(rec.Cmin), kEdges[8], false},
         {std::to_string(rec.DeltaCdev), kEdges[9], false},
         {cnom, kEdges[10], true},
         {ConditionMarks(rec), kEdges[11], false},
         {rec.PotrebniRazredBetona, kEdges[12], true}},
        false);
}

// A plain paragraph of text (escaped here) with a small space after it.
void AddParagraph(text::LineList& lines, std::string_view paragraph) {
    lines.Add("\\pard\\sa60 " + report::RtfEscape(paragraph) + "\\par");
}

// What the calculated members written so far hold, for the marks and notes under the table.
struct Seen {
    std::size_t failed = 0;
    std::bitset<std::size(kConditions)> conditions;  // kConditions that apply to any
    bool links = false;                              // a member with links (c_nom a / b)
    bool reduction = false;                          // one that takes the strength-class reduction
    bool otherBond = false;                          // one whose c_min,b is not a single bar's
    bool manyClasses = false;                        // one with more than one exposure class
    bool foundation = false;                         // a foundation
    bool prestressedWithoutSteel = false;            // PrestressedWithoutSteelInput
};

// Under the table: what the marks of the conditions column used here stand for, what
// "c_nom a / b" means, and, where a member takes the strength reduction, which strength class
// the last column gives.
void AddLegend(text::LineList& lines, const Seen& seen) {
    std::string legend;
    for (std::size_t k = 0; k < std::size(kConditions); ++k) {
        if (seen.conditions[k]) {
            const Condition& c = kConditions[k];
            legend +=
                (legend.empty() ? "" : "; ") + std::string(c.mark) + " - " + std::string(c.meaning);
        }
    }
    if (!legend.empty()) {
        AddParagraph(lines, "Uvjeti: " + legend + ".");
    }
    if (seen.links) {
        AddParagraph(lines,
                     "c_nom a / b: a je zaštitni sloj glavne armature, b zaštitni sloj do spona "
                     "(vrijednost za nacrt)."_w);
    }
    if (!seen.reduction) {
        return;
    }
    AddParagraph(
        lines,
        "Min. razred betona: razred čvrstoće na koji se proračun oslanja (uz smanjenje za "
        "razred čvrstoće razred od kojeg smanjenje vrijedi, inače indikativni minimalni razred "
        "prema tablici E.1N)."_w);
}

// The note on the values used (UTF-8): the recommended ones, or the set named under the title.
std::string ValuesNote(const calc::DesignParameters* parameters) {
    if (parameters == nullptr) {
        return text::Cp1250ToUtf8(report::kNoteRecommendedValues);
    }
    return "- Korištene su vrijednosti skupa parametara „" + parameters->naziv +
           "“; vrijednosti različite od preporučenih u EN 1992-1-1 navedene su ispod naslova.";
}

// The note on c_min,b: a single bar and small aggregate, naming the marks of the members
// whose bond cover follows another rule of Table 4.2.
std::string BondNote(bool other, const calc::DesignParameters& set) {
    if (!other && set.agregatGranica == calc::BuiltInParameters().agregatGranica) {
        return std::string(report::kNoteSingleBar);
    }
    constexpr std::string_view start =
        "- c_min,b uzet je za pojedinačnu šipku i najveće zrno agregata do "_w;
    std::string note;
    note.append(start).append(calc::Millimetres(set.agregatGranica));
    if (other) {
        note += std::string(
            ", osim za elemente s oznakama SN, KB, NT i A u stupcu uvjeta "
            "(snop, zaštitna cijev, natega, veće zrno; tablica 4.2)"_w);
    }
    return note + ".";
}

// The note on foundations with the set's values and rule (4.4.1.3(4)).
std::string FoundationNote(const calc::DesignParameters& set) {
    const calc::DesignParameters& builtIn = calc::BuiltInParameters();
    if (set.kPodloga == builtIn.kPodloga && set.kTlo == builtIn.kTlo &&
        set.kPrimjena == builtIn.kPrimjena) {
        return std::string(
            "- Temelji betonirani na podložni beton imaju c_min najmanje 40 mm, a betonirani "
            "izravno na tlo najmanje 75 mm (čl. 4.4.1.3(4))."_w);
    }
    const char* cover = set.kPrimjena == calc::FoundationRule::OnCnom ? "c_nom" : "c_min";
    return std::string("- Temelji betonirani na podložni beton imaju "_w) + cover + " najmanje " +
           calc::Millimetres(set.kPodloga) +
           std::string(", a betonirani izravno na tlo najmanje "_w) + calc::Millimetres(set.kTlo) +
           std::string(" (čl. 4.4.1.3(4))."_w);
}

// A member marked prestressed whose duct or tendon is not given: its c_min,b is the bars'.
bool PrestressedWithoutSteelInput(const TRezultatProracuna& r) {
    return r.JePrednapeti && r.KabelA == 0 && r.Natega == 0;
}

// The rule of 4.4.1.2(3) such a member is to be checked against, with the set's duct limit.
std::string TendonNote(const calc::DesignParameters& set) {
    return std::string(
               "- Za prednapete elemente bez zadane kabelske cijevi ili natege (oznaka P bez KB "
               "i NT) provjeriti c_min,b posebno (čl. 4.4.1.2(3)): kod prethodnog napinjanja "
               "1,5 x promjer užeta ili glatke žice, 2,5 x promjer profilirane žice; kod "
               "naknadnog promjer zaštitne cijevi (pravokutne: veća od manje stranice i "
               "polovine veće), najviše "_w) +
           calc::Millimetres(set.kabelGranica) + ".";
}

void AddNotes(text::LineList& lines, const Seen& seen, const calc::DesignParameters* parameters) {
    const calc::DesignParameters& set =
        parameters != nullptr ? *parameters : calc::BuiltInParameters();
    report::AddRtfHeading(lines, "2. Napomene");
    report::AddRtfListItemUtf8(lines, ValuesNote(parameters));
    report::AddRtfListItem(lines, BondNote(seen.otherBond, set));
    if (seen.manyClasses) {
        report::AddRtfListItem(
            lines,
            "- Za elemente s više razreda izloženosti mjerodavan je razred s najvećim c_min,dur; "
            "minimalni razred čvrstoće betona najviši je u popisu, a smanjenje za razred "
            "čvrstoće primijenjeno je samo kad ga dopuštaju svi razredi."_w);
    }
    if (seen.foundation) {
        report::AddRtfListItem(lines, FoundationNote(set));
    }
    if (seen.prestressedWithoutSteel) {
        report::AddRtfListItem(lines, TendonNote(set));
    }
    if (seen.failed > 0) {
        report::AddRtfListItem(
            lines,
            "- Elementi označeni s GREŠKA nisu izračunati: ispraviti navedeni podatak u tablici "
            "i ponoviti proračun."_w);
    }
}

// The members under both editions, when the results come from a comparison: c_nom under each,
// the difference, and a mark on each member whose cover grows under the 2023 edition. Right
// edges of its five columns:
constexpr int kComparisonEdges[] = {2500, 4200, 5900, 7600, 9300};

// The comparison's title and header row.
void AddEditionComparisonHead(text::LineList& lines) {
    lines.Add(
        "\\pard\\sa120\\keepn\\b " +
        report::RtfEscape("Usporedba izdanja EN 1992-1-1:2004 i EN 1992-1-1:2023 (c_nom, mm)") +
        "\\b0\\par");
    const std::string_view titles[] = {"Oznaka", "EN 1992-1-1:2004", "EN 1992-1-1:2023", "Razlika",
                                       "Sloj raste"};
    std::vector<RtfCell> header;
    for (std::size_t i = 0; i < std::size(titles); ++i) {
        header.push_back({std::string(titles[i]), kComparisonEdges[i], true});
    }
    report::AddRtfCellsRow(lines, header, true);
}

// The comparison's row of a member compared under both editions.
void AddEditionComparisonRow(text::LineList& lines, const Member& m, const EditionCovers& e) {
    const auto cnom = [](const std::optional<std::int32_t>& value, const std::string& error) {
        return value ? std::to_string(*value) : "GREŠKA: " + OneLine(error);
    };
    const auto difference = e.Difference();
    const bool grows = e.Grows();
    const std::string shown = difference ? SignedDifference(*difference) : std::string("-");
    report::AddRtfCellsRow(lines,
                           {{text::TrimControl(m.oznaka), kComparisonEdges[0], grows, true},
                            {cnom(e.cnom2004, e.error2004), kComparisonEdges[1], false, true},
                            {cnom(e.cnom2023, e.error2023), kComparisonEdges[2], false, true},
                            {shown, kComparisonEdges[3], grows},
                            {grows ? "*" : "", kComparisonEdges[4], true}},
                           false);
}

// The comparison's closing mark.
void AddEditionComparisonFoot(text::LineList& lines) {
    lines.Add("\\pard\\sa120 " +
              report::RtfEscape(
                  "* Zaštitni sloj po izdanju EN 1992-1-1:2023 veći je nego po izdanju 2004."_w) +
              "\\par");
}

// The members set against their building model, for a table read from one (with modelirani_c
// or beton): each member whose modelled cover is below c_nom (in bold) or whose concrete allows
// the strength-class reduction it does not take; a sentence when there is none. Right edges of
// its three columns:
constexpr int kModelEdges[] = {2500, 5600, 9300};

void AddModelComparisonTitle(text::LineList& lines) {
    lines.Add("\\pard\\sa120\\keepn\\b " + report::RtfEscape("Usporedba s modelom zgrade") +
              "\\b0\\par");
}

void AddModelComparisonHeader(text::LineList& lines) {
    report::AddRtfCellsRow(lines,
                           {{"Oznaka", kModelEdges[0], true},
                            {"Modelirani zaštitni sloj", kModelEdges[1], true, true},
                            {"Beton iz modela", kModelEdges[2], true}},
                           true);
}

// The member's row of the comparison with the model; false (nothing added) for a member whose
// cover and concrete call for none.
bool AddModelComparisonRow(text::LineList& lines, const Project& project, const Member& m,
                           const MemberResult& r) {
    const std::string shortfall = ModelledCoverShortfall(project, m, r);
    const std::string offer = StrengthReductionOffer(project, m, r);
    if (shortfall.empty() && offer.empty()) {
        return false;
    }
    const bool tooSmall = !shortfall.empty();
    report::AddRtfCellsRow(lines,
                           {{text::TrimControl(m.oznaka), kModelEdges[0], tooSmall, true},
                            {shortfall, kModelEdges[1], tooSmall, true},
                            {offer, kModelEdges[2], false, true}},
                           false);
    return true;
}

// The sentence under the comparison with the model; any: whether a member is listed.
void AddModelComparisonFoot(text::LineList& lines, bool any) {
    const std::string_view closing =
        any ? "Zaštitni sloj iz modela (modelirani_c) uspoređen je s c_nom glavne armature; "
              "smanjenje za razred čvrstoće (tablica 4.3N) primjenjuje se tek kad se upiše u "
              "stupac smanjenje tablice."
            : "Nijedan zaštitni sloj iz modela nije manji od c_nom i nijedan beton iz modela ne "
              "dopušta neiskorišteno smanjenje za razred čvrstoće.";
    lines.Add("\\pard\\sb60\\sa120 " + report::RtfEscapeUtf8(closing) + "\\par");
}

// The set the summary names: none for a set equal to the built-in one, as the calculation
// treats it (its records then carry no set either).
const calc::DesignParameters* NamedSet(const calc::DesignParameters* parameters) {
    return parameters != nullptr && *parameters != calc::BuiltInParameters() ? parameters : nullptr;
}

// Notes what a written member holds.
void Note(Seen& seen, const MemberResult& r) {
    if (!r.ok) {
        ++seen.failed;
        return;
    }
    const TRezultatProracuna& rec = r.record;
    for (std::size_t k = 0; k < std::size(kConditions); ++k) {
        if (kConditions[k].applies(rec)) {
            seen.conditions.set(k);
        }
    }
    seen.links = seen.links || rec.PromjerSpone > 0;
    seen.reduction = seen.reduction || rec.SmanjenjeRazreda;
    seen.otherBond = seen.otherBond || rec.Snop > 0 || rec.KabelA > 0 || rec.Natega != 0 ||
                     AggregateAboveLimit(rec);
    seen.manyClasses = seen.manyClasses || r.classes.size() > 1;
    seen.foundation = seen.foundation || rec.NacinTemelja != 0;
    seen.prestressedWithoutSteel =
        seen.prestressedWithoutSteel || PrestressedWithoutSteelInput(rec);
}

// Lines in memory: the document, and each part until it is appended.
class LinesMedium : public SummaryWriter::Medium {
public:
    explicit LinesMedium(text::LineList& out) : out_(out) {}
    void Write(Part part, const text::LineList& lines) override {
        text::LineList& to = part == Part::Document ? out_ : parts_[Index(part)];
        for (const std::string& line : lines.Lines()) {
            to.Add(line);
        }
    }
    void Append(Part part) override {
        text::LineList& from = parts_[Index(part)];
        for (const std::string& line : from.Lines()) {
            out_.Add(line);
        }
        from = text::LineList();
    }
    void Commit() override {}

private:
    static std::size_t Index(Part part) { return static_cast<std::size_t>(part) - 1; }
    text::LineList& out_;
    std::array<text::LineList, 3> parts_;
};

// The file, written as the lines come through a temporary file beside it; each part waits in
// a spool file of its own in the same folder until it is appended.
class FileMedium : public SummaryWriter::Medium {
public:
    explicit FileMedium(const std::filesystem::path& file)
        : out_(file), folder_(file.has_parent_path() ? file.parent_path() : ".") {}
    void Write(Part part, const text::LineList& lines) override {
        if (part == Part::Document) {
            out_.Write(lines.Text());
            return;
        }
        std::optional<text::SpoolFile>& spool = spools_[Index(part)];
        if (!spool) {
            spool.emplace(folder_);
        }
        spool->Write(lines.Text());
    }
    void Append(Part part) override {
        if (std::optional<text::SpoolFile>& spool = spools_[Index(part)]) {
            spool->MoveTo(out_);
        }
    }
    void Commit() override { out_.Commit(); }

private:
    static std::size_t Index(Part part) { return static_cast<std::size_t>(part) - 1; }
    text::SafeFileWriter out_;
    std::filesystem::path folder_;
    std::array<std::optional<text::SpoolFile>, 3> spools_;
};

}  // namespace

struct SummaryWriter::State {
    State(std::unique_ptr<Medium> m, const Project& p, const calc::DesignParameters* set)
        : medium(std::move(m)), project(p), parameters(set), modelComparison(HasIfcComparison(p)) {}

    std::unique_ptr<Medium> medium;
    const Project& project;
    const calc::DesignParameters* parameters;  // NamedSet
    bool modelComparison;                      // HasIfcComparison
    std::size_t rows = 0;
    bool modelRows = false;  // a member in the comparison with the model
    bool editions = false;   // a member compared under both editions
    Seen seen;
};

SummaryWriter::SummaryWriter(const Project& project, std::string_view dateText,
                             const std::filesystem::path& rtfFile,
                             const calc::DesignParameters* parameters)
    : SummaryWriter(project, dateText, std::make_unique<FileMedium>(rtfFile), parameters) {}

SummaryWriter::SummaryWriter(const Project& project, std::string_view dateText,
                             text::LineList& lines, const calc::DesignParameters* parameters)
    : SummaryWriter(project, dateText, std::make_unique<LinesMedium>(lines), parameters) {}

SummaryWriter::SummaryWriter(const Project& project, std::string_view dateText,
                             std::unique_ptr<Medium> medium,
                             const calc::DesignParameters* parameters)
    : state_(std::make_unique<State>(std::move(medium), project, NamedSet(parameters))) {
    text::LineList lines;
    AddTitleBlock(lines, project, dateText, state_->parameters);
    state_->medium->Write(Part::Document, lines);
}

SummaryWriter::~SummaryWriter() = default;

void SummaryWriter::Add(const Member& member, const MemberResult& result) {
    State& s = *state_;
    text::LineList lines;
    if (s.rows > 0 && s.rows % kMembersPerTable == 0) {
        StartNextTable(lines);
    }
    AddMemberRow(lines, member, result);
    s.medium->Write(Part::Members, lines);
    ++s.rows;
    Note(s.seen, result);
    if (s.modelComparison) {
        text::LineList row;
        if (AddModelComparisonRow(row, s.project, member, result)) {
            s.modelRows = true;
            s.medium->Write(Part::Model, row);
        }
    }
    if (result.izdanja) {
        s.editions = true;
        text::LineList row;
        AddEditionComparisonRow(row, member, *result.izdanja);
        s.medium->Write(Part::Editions, row);
    }
}

void SummaryWriter::Finish() {
    State& s = *state_;
    text::LineList lines;
    AddFailureWarning(lines, s.seen.failed);
    report::AddRtfHeading(lines, "1. Zaštitni slojevi elemenata"_w);
    lines.Add("\\pard\\sa120 " + report::RtfEscape("Duljine u tablici su u milimetrima.") +
              "\\par");
    AddHeaderRow(lines);
    s.medium->Write(Part::Document, lines);
    s.medium->Append(Part::Members);
    lines = text::LineList();
    lines.Add("\\pard\\sa120\\par");
    if (s.modelComparison) {
        AddModelComparisonTitle(lines);
        if (s.modelRows) {
            AddModelComparisonHeader(lines);
        }
        s.medium->Write(Part::Document, lines);
        s.medium->Append(Part::Model);
        lines = text::LineList();
        AddModelComparisonFoot(lines, s.modelRows);
    }
    if (s.editions) {
        AddEditionComparisonHead(lines);
        s.medium->Write(Part::Document, lines);
        s.medium->Append(Part::Editions);
        lines = text::LineList();
        AddEditionComparisonFoot(lines);
    }
    AddLegend(lines, s.seen);
    AddNotes(lines, s.seen, s.parameters);
    lines.Add("\\pard\\sb600\\sa60 " + report::RtfEscape("Izradio: ______________________") +
              "\\par");
    lines.Add("}");
    s.medium->Write(Part::Document, lines);
    s.medium->Commit();
}

}  // namespace project
