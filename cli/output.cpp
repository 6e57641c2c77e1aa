#include "cli/output.h"

#include <nlohmann/json.hpp>

#include "calc/cover_calculation.h"
#include "cli/record_json.h"
#include "project/result_fields.h"
#include "report/trace_text.h"
#include "text/encoding.h"
#include "text/line_list.h"

namespace cli {

namespace {

// The plain output's line of the record's field `key` (one with a plainTitle), or nothing where
// the record does not carry it.
std::string PlainLine(std::string_view key, const TRezultatProracuna& r) {
    const project::ResultField& field = *project::FindResultField(key);
    const project::RecordOf of{r, r.Razred};
    if (!project::FieldPresent(field, of)) {
        return {};
    }
    const project::FieldValue value = field.value(of);
    const auto* number = std::get_if<std::int32_t>(&value);
    const auto* utf8 = std::get_if<std::string>(&value);
    return field.plainTitle +
           (number != nullptr ? std::to_string(*number) + " mm"
            : utf8 != nullptr ? *utf8
                              : "") +
           "\n";
}

// Adds the fields of the record from the group `from` on, each where the record carries it.
void AddFields(nlohmann::ordered_json& j, const TRezultatProracuna& r, project::FieldGroup from) {
    const project::RecordOf of{r, r.Razred};
    for (const project::ResultField& field : project::kResultFields) {
        if (field.group != project::FieldGroup::Classes && field.group >= from &&
            project::FieldPresent(field, of)) {
            std::visit([&](const auto& value) { j[field.key] = value; }, field.value(of));
        }
    }
}

}  // namespace

std::string FormatPlain(const TRezultatProracuna& r) {
    std::string out = PlainLine("Cnom", r) + PlainLine("CnomSpone", r);
    if (r.Izdanje == calc::kEdition2023) {
        // The 2023 edition ties the cover to the exposure resistance class, not a strength class.
        out += "Izdanje: " + calc::EditionName(r.Izdanje) + ", razred otpornosti: " +
               (r.Erc.empty() ? std::string("-") : text::Cp1250ToUtf8(r.Erc)) +
               ", uporabni vijek " + std::to_string(r.VijekGodina) + " godina\n";
    } else {
        // The class the cover relies on: with the strength reduction, the class it requires.
        out += PlainLine("PotrebniRazredBetona", r);
    }
    out += text::Cp1250ToUtf8(r.Opis) + "\n\nPostupak proračuna:\n";
    text::LineList trace;
    trace.SetText(report::TraceText(r));
    for (const auto& line : trace.Lines()) {
        out += "  " + text::Cp1250ToUtf8(line) + "\n";
    }
    return out;
}

void AddRecordFields(nlohmann::ordered_json& j, const TRezultatProracuna& r) {
    AddFields(j, r, project::FieldGroup::Record);
}

void AddFurtherInputFields(nlohmann::ordered_json& j, const TRezultatProracuna& r) {
    AddFields(j, r, project::FieldGroup::FurtherInput);
}

void AddEditionFields(nlohmann::ordered_json& j, const TRezultatProracuna& r) {
    AddFields(j, r, project::FieldGroup::Edition);
}

std::string FormatJson(const TRezultatProracuna& r) {
    nlohmann::ordered_json j;
    AddRecordFields(j, r);
    return j.dump() + "\n";
}

std::string FormatPlain(const calc::GoverningCover& cover) {
    std::string out = FormatPlain(cover.record);
    if (cover.classes.size() > 1) {
        const auto at = out.find('\n', out.find('\n') + 1);
        out.insert(at + 1,
                   "Razredi izloženosti: " + text::Cp1250ToUtf8(JoinClasses(cover.classes)) +
                       "; mjerodavan " + text::Cp1250ToUtf8(cover.governing) + "\n");
    }
    return out;
}

std::string FormatJson(const calc::GoverningCover& cover) {
    nlohmann::ordered_json j;
    AddRecordFields(j, cover.record);
    if (cover.classes.size() > 1) {
        AddClassFields(j, cover.classes, cover.governing);
    }
    return j.dump() + "\n";
}

std::string JoinClasses(const std::vector<std::string>& classes) {
    std::string joined;
    for (const auto& code : classes) {
        joined += (joined.empty() ? "" : ", ") + code;
    }
    return joined;
}

void AddClassFields(nlohmann::ordered_json& j, const std::vector<std::string>& classes,
                    const std::string& governing) {
    auto list = nlohmann::ordered_json::array();
    for (const auto& code : classes) {
        list.push_back(text::Cp1250ToUtf8(code));
    }
    j["Razredi"] = std::move(list);
    // The governing class, as the results table's first column shows it (read from the class
    // list alone).
    static const TRezultatProracuna kNoRecord;
    for (const project::ResultField& field : project::kResultFields) {
        if (field.group == project::FieldGroup::Classes) {
            std::visit([&](const auto& value) { j[field.key] = value; },
                       field.value(project::RecordOf{kNoRecord, governing}));
        }
    }
}

}  // namespace cli
