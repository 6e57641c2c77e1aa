/*
 * Works out the cover for a list of exposure classes and picks the class that governs it.
 * ReadClassList splits the text, upper-cases each item and checks it against the exposure,
 * chemical and abrasion tables, dropping repeats. CalculateGoverningCover first checks the other
 * inputs as a single-class calculation. It then merges what the classes share, works out one
 * record per exposure class and keeps the record with the largest c_min,dur. ClassCodeAt and
 * ClassCodeIndex number the codes of the three tables in one sequence for the trace steps.
 */
#include "calc/governing.h"

#include <algorithm>
#include <cstdint>

#include "calc/exposure_tables.h"
#include "calc/lengths.h"
#include "calc/trace_step.h"
#include "text/trim.h"

namespace calc {
namespace {

bool IsListSeparator(char c) {
    // Unlike the ERC reader, ';' is not a separator here, so "XC1;XD1" stays one item and is
    // refused as unknown.
    return c == ',' || c == '+' || c == '/' || static_cast<unsigned char>(c) <= 32;
}

template <typename Codes>
bool IsIn(const Codes& codes, std::string_view code) {
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

bool IsAbrasionClass(std::string_view code) {
    return IsIn(kAbrasionClasses, code);
}

// A class with a c_min,dur of its own in EN 1992-1-1:2023 (X0, XC, XD, XS; not XF).
bool HasDurability2023(const std::string& code) {
    return IsExposureClass(code) && !code.starts_with("XF");
}

// The failure of a list without any of the fifteen classes.
Failure NoCoverClass(const std::vector<std::string>& codes) {
    // The cases are taken in order: no item at all, then a single XA item, then any other list of
    // XA and XM codes.
    if (codes.empty()) {
        return Failure{.input = Input::Class, .reason = Reason::NoClass};
    }
    // A single XA item keeps the c_min,dur table message, which says what to do with it.
    if (codes.size() == 1 && IsChemicalClass(codes.front())) {
        return Failure{.input = Input::Class, .reason = Reason::NotInTable, .text = codes.front()};
    }
    return Failure{.input = Input::Class, .reason = Reason::NoCoverClass};
}

// The step naming the list's classes, packed as TraceStep's ClassList says (the first 36 codes;
// a list holds at most 21 different ones).
TraceStep ClassListStep(const std::vector<std::string>& codes) {
    TraceStep step{.rule = Rule::ClassList};
    // Each code takes 5 bits, six codes per element. A code at position 7 with index 3 adds (3 +
    // 1) << 5 to element 1; the +1 keeps 0 for an empty field.
    for (std::size_t i = 0; i < codes.size() && i < 6 * step.n.size(); ++i) {
        step.n[i / 6] |= (ClassCodeIndex(codes[i]) + 1) << (5 * (i % 6));
    }
    return step;
}

// The record of one class of the list, worked out with the list's common reduction decision.
TRezultatProracuna ClassRecord(const TRezultatProracuna& inputs, const std::string& code) {
    TRezultatProracuna r = inputs;
    r.Razred = code;
    WorkOutCover(r);
    return r;
}

// The highest of the strength classes by cylinder strength; the first one on a tie.
std::string HighestStrength(const std::vector<std::string>& classes) {
    std::string best;
    for (const auto& c : classes) {
        // CylinderStrength gives -1 for "?", so any well-formed class replaces it. An empty list
        // gives "".
        if (best.empty() || CylinderStrength(c) > CylinderStrength(best)) {
            best = c;
        }
    }
    return best;
}

}  // namespace

std::string_view ClassCodeAt(int index) {
    constexpr int exposure = static_cast<int>(kExposureClasses.size());
    constexpr int chemical = static_cast<int>(kChemicalClasses.size());
    constexpr int abrasion = static_cast<int>(kAbrasionClasses.size());
    // Indices run through the three tables in order: exposure, then chemical, then abrasion. Any
    // index past them gives an empty code.
    if (index < 0) {
        return {};
    }
    if (index < exposure) {
        return kExposureClasses[static_cast<std::size_t>(index)];
    }
    if (index < exposure + chemical) {
        return kChemicalClasses[static_cast<std::size_t>(index - exposure)];
    }
    if (index < exposure + chemical + abrasion) {
        return kAbrasionClasses[static_cast<std::size_t>(index - exposure - chemical)];
    }
    return {};
}

int ClassCodeIndex(std::string_view code) {
    for (int i = 0; !ClassCodeAt(i).empty(); ++i) {
        if (ClassCodeAt(i) == code) {
            return i;
        }
    }
    return -1;
}

bool IsExposureClass(std::string_view code) {
    return IsIn(kExposureClasses, code);
}

bool IsChemicalClass(std::string_view code) {
    return IsIn(kChemicalClasses, code);
}

std::vector<std::string> SplitClassList(std::string_view text) {
    std::vector<std::string> items;
    std::string item;
    for (const char c : text) {
        // Runs of separators, and separators at either end, make no empty items: " xc1,,XD2 "
        // gives "xc1" and "XD2".
        if (IsListSeparator(c)) {
            if (!item.empty()) {
                items.push_back(std::move(item));
                item.clear();
            }
        } else {
            item += c;
        }
    }
    if (!item.empty()) {
        items.push_back(std::move(item));
    }
    return items;
}

ClassListReading ReadClassList(std::string_view text) {
    ClassListReading reading;
    for (const auto& item : SplitClassList(text)) {
        // Items are compared upper-cased, so "xc1" and "XC1" are one code, kept at its first
        // position.
        const std::string code = text::UpperAscii(item);
        if (!IsExposureClass(code) && !IsChemicalClass(code) && !IsAbrasionClass(code)) {
            reading.codes.clear();
            reading.error =
                Failure{.input = Input::Class, .reason = Reason::UnknownClass, .text = item};
            return reading;
        }
        if (std::find(reading.codes.begin(), reading.codes.end(), code) == reading.codes.end()) {
            reading.codes.push_back(code);
        }
    }
    // A list needs at least one exposure class; an empty text ends here with NoClass.
    if (std::none_of(reading.codes.begin(), reading.codes.end(), IsExposureClass)) {
        reading.error = NoCoverClass(reading.codes);
        reading.codes.clear();
    }
    return reading;
}

int CylinderStrength(std::string_view strengthClass) {
    // Example: "C30/37" gives 30, while "C30", "C/37" and "B30/37" give -1. The 1000 limit returns
    // -1 before a long digit run can overflow.
    if (strengthClass.size() < 2 || strengthClass[0] != 'C') {
        return -1;
    }
    int value = 0;
    std::size_t i = 1;
    for (; i < strengthClass.size() && strengthClass[i] >= '0' && strengthClass[i] <= '9'; ++i) {
        value = value * 10 + (strengthClass[i] - '0');
        if (value > 1000) {
            return -1;
        }
    }
    return (i > 1 && i < strengthClass.size() && strengthClass[i] == '/') ? value : -1;
}

std::optional<Failure> CalculateGoverningCover(const CoverInputs& in, GoverningCover& out) {
    // The numbers and the choice itself are checked as for one class, before the list.
    CoverInputs single = in;
    // With X0 as the class, this call checks the other inputs, so their failures are reported
    // before any failure of the class list.
    single.classText = "X0";
    if (auto failure = CalculateCover(single, out.record)) {
        return failure;
    }
    ClassListReading list = ReadClassList(in.classText);
    if (list.error) {
        return list.error;
    }
    out.classes = std::move(list.codes);
    if (out.classes.size() == 1) {
        out.governing = out.classes.front();
        single.classText = out.governing;
        return CalculateCover(single, out.record);
    }

    // Common inputs; the reduction needs every class to allow it, at the highest class asked.
    // XA classes count for the strength class only, XM classes for the abrasion addition only.
    const DesignParameters& p = ParametersOf(in.parameters);
    TRezultatProracuna inputs = out.record;
    std::vector<std::string> reductionClasses;
    std::vector<std::string> minimumClasses;
    bool everyClassReduces = true;
    for (const auto& code : out.classes) {
        if (IsAbrasionClass(code)) {
            // XM1 to XM3 read elements 0 to 2 of kHabanje. The largest addition wins, and on a tie
            // the first XM code stays.
            const auto k = p.kHabanje[static_cast<std::size_t>(code[2] - '1')];
            if (inputs.Habanje.empty() || k > inputs.DodatakHabanja) {
                inputs.Habanje = code;
                inputs.DodatakHabanja = k;
            }
            continue;
        }
        inputs.KemijskaAgresivnost = inputs.KemijskaAgresivnost || IsChemicalClass(code);
        minimumClasses.push_back(GetMinConcreteClass(p, code));
        if (IsExposureClass(code)) {
            const std::string reduction = GetReductionClass(p, code);
            // A single exposure class without a reduction class turns the reduction off for the
            // whole list; XA codes take no part in this.
            everyClassReduces = everyClassReduces && !reduction.empty();
            reductionClasses.push_back(reduction);
        }
    }
    const bool edition2023 = p.izdanje == kEdition2023;
    // The 2023 edition has neither Table 4.3N nor Table E.1N.
    inputs.RazredCvrstoce =
        everyClassReduces && !edition2023 ? HighestStrength(reductionClasses) : std::string();
    // The reduction applies only when it is asked for and a reduction class was found, so it is
    // always off in the 2023 edition.
    inputs.SmanjenjeRazreda = in.strengthReduction && !inputs.RazredCvrstoce.empty();
    // ReadClassList leaves at least one exposure class, so find_if finds one. When no class has
    // its own c_min,dur, that class is an XF code.
    if (edition2023 && std::none_of(out.classes.begin(), out.classes.end(), HasDurability2023)) {
        return Failure{
            .input = Input::Class,
            .reason = Reason::NoDurability2023,
            .text = *std::find_if(out.classes.begin(), out.classes.end(), IsExposureClass)};
    }

    Trace comparison{ClassListStep(out.classes)};
    std::optional<TRezultatProracuna> governing;
    std::string opis;
    for (const auto& code : out.classes) {
        if (!opis.empty()) {
            opis += ' ';
        }
        opis += GetExposureDescription(code);
        // Every code adds its description, but only classes with a c_min,dur get a record. XA and
        // XM codes, and XF codes in the 2023 edition, are skipped.
        if (!IsExposureClass(code) || (edition2023 && !HasDurability2023(code))) {
            continue;
        }
        if (edition2023) {
            TRezultatProracuna check = inputs;
            check.Razred = code;
            if (auto failure = Check2023(check)) {
                return failure;
            }
        }
        TRezultatProracuna r = ClassRecord(inputs, code);
        comparison.push_back({.rule = Rule::ClassCminDur, .n = {ClassCodeIndex(code), r.CminDur}});
        // The larger c_min,dur governs. On a tie, the larger CminDurOsnovni governs, and after
        // that the earlier class in the list.
        if (!governing || r.CminDur > governing->CminDur ||
            (r.CminDur == governing->CminDur && r.CminDurOsnovni > governing->CminDurOsnovni)) {
            governing = std::move(r);
        }
    }
    // governing is always set here, because the checks above leave at least one class that reaches
    // the end of the loop.
    out.record = std::move(*governing);
    out.governing = out.record.Razred;
    out.record.Opis = std::move(opis);
    out.record.MinRazredBetona = edition2023 ? std::string() : HighestStrength(minimumClasses);
    out.record.PotrebniRazredBetona =
        out.record.SmanjenjeRazreda ? out.record.RazredCvrstoce : out.record.MinRazredBetona;
    comparison.push_back({.rule = Rule::GoverningClass});
    if (!edition2023) {
        comparison.push_back({.rule = Rule::ListMinimumStrength});
    }
    // The list steps go before the governing record's own steps, in this order: the list, the
    // c_min,dur of each class, the governing class, then the minimum strength.
    out.record.Koraci.insert(out.record.Koraci.begin(), comparison.begin(), comparison.end());
    return std::nullopt;
}

}  // namespace calc
