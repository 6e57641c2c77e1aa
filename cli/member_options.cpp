#include "cli/member_options.h"

#include <CLI/CLI.hpp>

#include <cstdint>
#include <optional>
#include <tuple>
#include <utility>

#include "calc/input_ranges.h"
#include "calc/messages.h"
#include "cli/table_options.h"
#include "text/encoding.h"
#include "text/int_convert.h"
#include "text/trim.h"

namespace cli {
namespace {

// A given option with an empty value (a blank duct too) would quietly read as not given.
std::string EmptyValueError(const CLI::App& app, const MemberOptionTexts& texts) {
    const std::pair<const char*, const std::string*> options[] = {
        {"--bundle", &texts.bundle},
        {"--aggregate", &texts.aggregate},
        {"--duct", &texts.duct},
        {"--tendon", &texts.tendon},
        {"--dcdur-gamma", &texts.dcdurGamma},
        {"--dcdur-st", &texts.dcdurSt},
        {"--dcdur-add", &texts.dcdurAdd},
        {"--link", &texts.link}};
    for (const auto& [option, text] : options) {
        const bool blank =
            text->empty() || (text == &texts.duct && text::TrimControl(*text).empty());
        if (TimesGiven(app, option) > 0 && blank) {
            return std::string("Opcija ") + option + " ne smije biti prazna.";
        }
    }
    return {};
}

// A whole number of an option; an option not given leaves `value` unset.
std::string ReadWholeNumber(const char* option, const std::string& text,
                            std::optional<std::int32_t>& value) {
    if (text.empty()) {
        return {};
    }
    const auto parsed = text::ParseInt32(text::TrimControl(text));
    if (!parsed) {
        return std::string("Opcija ") + option + " traži cijeli broj, a ne \u201E" + text +
               "\u201C.";
    }
    value = *parsed;
    return {};
}

}  // namespace

void AddMemberOptions(CLI::App& app, MemberOptionTexts& texts) {
    app.add_flag("--slab", texts.slab);
    app.add_flag("--quality-control", texts.qualityControl);
    app.add_flag("--uneven", texts.uneven);
    app.add_option("--bundle", texts.bundle);
    app.add_option("--aggregate", texts.aggregate);
    app.add_option("--duct", texts.duct);
    app.add_option("--tendon", texts.tendon);
    app.add_option("--dcdur-gamma", texts.dcdurGamma);
    app.add_option("--dcdur-st", texts.dcdurSt);
    app.add_option("--dcdur-add", texts.dcdurAdd);
    app.add_option("--link", texts.link);
    app.add_option("--parameters", texts.parameters);
    app.add_flag("--print-parameters", texts.printParameters);
}

std::string MemberOptionUsageError(const CLI::App& app, const MemberOptionTexts& texts) {
    const std::pair<const char*, const char*> pairs[] = {
        {"--duct", "--tendon"}, {"--duct", "--bundle"}, {"--tendon", "--bundle"}};
    for (const auto& [first, second] : pairs) {
        if (TimesGiven(app, first) > 0 && TimesGiven(app, second) > 0) {
            return std::string("Opcije ") + first + " i " + second + " ne zadaju se zajedno.";
        }
    }
    // An empty name would quietly mean the built-in set.
    if (TimesGiven(app, "--parameters") > 0 && texts.parameters.empty()) {
        return "Opcija --parameters traži naziv datoteke skupa parametara.";
    }
    return {};
}

std::string ReadMemberOptions(const CLI::App& app, const MemberOptionTexts& texts,
                              calc::CoverInputs& in) {
    if (auto error = EmptyValueError(app, texts); !error.empty()) {
        return error;
    }
    in.slab = texts.slab;
    in.qualityControl = texts.qualityControl;
    in.unevenSurface = texts.uneven;
    const std::tuple<const char*, const std::string*, std::optional<std::int32_t>*> numbers[] = {
        {"--bundle", &texts.bundle, &in.bundle},
        {"--aggregate", &texts.aggregate, &in.aggregate},
        {"--dcdur-gamma", &texts.dcdurGamma, &in.dcDurGamma},
        {"--dcdur-st", &texts.dcdurSt, &in.dcDurSt},
        {"--dcdur-add", &texts.dcdurAdd, &in.dcDurAdd},
        {"--link", &texts.link, &in.link}};
    for (const auto& [option, text, value] : numbers) {
        if (auto error = ReadWholeNumber(option, *text, *value); !error.empty()) {
            return error;
        }
    }
    in.ductText = text::Utf8ToCp1250(texts.duct);
    if (!texts.tendon.empty()) {
        const std::string kind = text::LowerAscii(text::TrimControl(texts.tendon));
        if (kind == "strand") {
            in.tendon = calc::Tendon::Strand;
        } else if (kind == "wire") {
            in.tendon = calc::Tendon::Wire;
        } else if (kind == "indented") {
            in.tendon = calc::Tendon::Indented;
        } else {
            return "Opcija --tendon prima strand (uže), wire (žica) ili indented (profilirana "
                   "žica), a ne \u201E" +
                   texts.tendon + "\u201C.";
        }
    }
    return {};
}

const char* OptionOfFailure(const calc::Failure& failure) {
    using calc::Input;
    const std::pair<Input, const char*> options[] = {{Input::Diameter, "--diameter"},
                                                     {Input::TendonDiameter, "--diameter"},
                                                     {Input::DeltaCdev, "--dcdev"},
                                                     {Input::Erc, "--erc"},
                                                     {Input::ServiceLife, "--service-life"},
                                                     {Input::Duct, "--duct"},
                                                     {Input::Aggregate, "--aggregate"},
                                                     {Input::Bundle, "--bundle"},
                                                     {Input::Link, "--link"},
                                                     {Input::DcDurGamma, "--dcdur-gamma"},
                                                     {Input::DcDurSt, "--dcdur-st"},
                                                     {Input::DcDurAdd, "--dcdur-add"}};
    for (const auto& [input, option] : options) {
        if (failure.input == input) {
            return option;
        }
    }
    return nullptr;
}

std::string CalculationFailureLine(const calc::Failure& failure, std::string_view diameterTyped,
                                   std::string_view dcdevTyped) {
    namespace m = calc::messages;
    const char* option = OptionOfFailure(failure);
    if (failure.reason == calc::Reason::NotANumber &&
        failure.input != calc::Input::TendonDiameter) {
        const bool diameterBad = failure.input == calc::Input::Diameter;
        const std::string_view typed = diameterBad ? diameterTyped : dcdevTyped;
        const std::string_view range = diameterBad ? m::kDiameterRange : m::kDeltaCdevRange;
        return std::string("Opcija ") + option + " traži cijeli broj, a ne \u201E" +
               std::string(typed) + "\u201C. " + text::Cp1250ToUtf8(range);
    }
    const std::string utf8 = text::Cp1250ToUtf8(calc::FailureText(failure));
    return option != nullptr ? std::string("Opcija ") + option + ": " + utf8 : utf8;
}

std::string MemberHelpText() {
    return "Ostale odredbe točke 4.4.1 (neobavezno):\n"
           "  --slab            geometrija ploče: razred konstrukcije -1 (tablica 4.3N)\n"
           "  --quality-control posebna kontrola kakvoće proizvodnje betona: razred -1\n"
           "  --bundle N        snop od N = 2, 3 ili 4 šipke: c_min,b = promjer x korijen(N)\n"
           "  --aggregate MM    najveće zrno agregata; iznad 32 mm c_min,b + 5 mm\n"
           "  --duct D, --duct AxB\n"
           "                    kabelska cijev naknadnog prednapinjanja, okrugla ili\n"
           "                    pravokutna (mm); čelik za prednapinjanje (tablica 4.5N)\n"
           "  --tendon VRSTA    natega prethodnog prednapinjanja: strand (uže), wire (žica)\n"
           "                    ili indented (profilirana žica); promjer iz --diameter,\n"
           "                    smije imati jednu decimalu (15,7)\n"
           "  --dcdur-gamma MM  dodatak za sigurnost Delta c_dur,gama (" +
           calc::RangeWords(calc::ranges::kDcDur) +
           ")\n"
           "  --dcdur-st MM     smanjenje za nehrđajući čelik Delta c_dur,st (" +
           calc::RangeWords(calc::ranges::kDcDur) +
           ")\n"
           "  --dcdur-add MM    smanjenje za dodatnu zaštitu Delta c_dur,add (" +
           calc::RangeWords(calc::ranges::kDcDur) +
           ")\n"
           "  --uneven          neravna površina (npr. vidljivi agregat): c_min + 5 mm\n"
           "  --link MM         promjer spona (" +
           calc::RangeWords(calc::ranges::kLink) +
           "): ispisuje se i c_nom do spona,\n"
           "                    vrijednost za nacrt\n"
           "  Razredi XA1 do XA3 i XM1 do XM3 mogu se dodati u --class (npr. \"XC4, XM2\").\n"
           "  --duct, --tendon i --bundle međusobno se isključuju.\n"
           "\n"
           "Skup projektnih parametara:\n"
           "  --parameters DATOTEKA\n"
           "                    skup parametara (JSON) umjesto preporučenih vrijednosti;\n"
           "                    za jedan element i uz --table, gdje ima prednost pred\n"
           "                    retkom parametri tablice; bez --dcdev vrijedi dc_dev skupa\n"
           "  --print-parameters\n"
           "                    ispiše cijeli skup koji vrijedi kao JSON (polazište za\n"
           "                    datoteku skupa)\n";
}

}  // namespace cli
