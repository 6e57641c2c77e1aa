/*
 * Reads the command-line options of the 2023 edition and prints the calculation under both
 * editions side by side. AddEditionOptions binds each option to a raw text or flag in
 * EditionOptionTexts. After parsing, EditionOptionUsageError refuses option pairs given together,
 * counted by TimesGiven, and ReadEditionOptions checks and converts the texts into the calculation
 * inputs and the chosen edition. RunComparison calculates with CompareEditions and prints the
 * result through FormatComparison, as JSON or as plain text.
 */
#include "cli/edition_options.h"

#include <CLI/CLI.hpp>

#include <iostream>
#include <nlohmann/json.hpp>

#include "cli/output.h"
#include "cli/record_json.h"
#include "cli/table_options.h"
#include "text/encoding.h"
#include "text/int_convert.h"
#include "text/trim.h"

namespace cli {

// The values stay raw texts here; ReadEditionOptions converts them later and quotes the text as
// given when it refuses one.
void AddEditionOptions(CLI::App& app, EditionOptionTexts& texts) {
    app.add_option("--edition", texts.edition);
    app.add_option("--erc", texts.erc);
    app.add_option("--service-life", texts.serviceLife);
    app.add_flag("--improved-execution", texts.improvedExecution);
    app.add_flag("--dcdur-red1", texts.dcdurRed1);
    app.add_flag("--compare", texts.compare);
}

// Only the first clashing pair in the list's order is named, e.g. "--edition" and "--parameters"
// when both were given; an empty string means no pair clashes.
std::string EditionOptionUsageError(const CLI::App& app) {
    const std::pair<const char*, const char*> pairs[] = {{"--edition", "--parameters"},
                                                         {"--edition", "--compare"},
                                                         {"--service-life", "--life100"},
                                                         {"--compare", "--report"},
                                                         {"--compare", "--template"},
                                                         {"--edition", "--table"},
                                                         {"--erc", "--table"},
                                                         {"--service-life", "--table"},
                                                         {"--improved-execution", "--table"},
                                                         {"--dcdur-red1", "--table"}};
    for (const auto& [first, second] : pairs) {
        if (TimesGiven(app, first) > 0 && TimesGiven(app, second) > 0) {
            return std::string("Opcije ") + first + " i " + second + " ne zadaju se zajedno.";
        }
    }
    return {};
}

std::string ReadEditionOptions(const CLI::App& app, const EditionOptionTexts& texts,
                               calc::CoverInputs& in, std::optional<int>& edition) {
    // This check runs before any conversion, so a value of only blanks or control characters gets
    // its own message rather than the conversion's.
    for (const auto& [option, text] :
         {std::pair{"--edition", &texts.edition}, {"--service-life", &texts.serviceLife}}) {
        if (TimesGiven(app, option) > 0 && text::TrimControl(*text).empty()) {
            return std::string("Opcija ") + option + " ne smije biti prazna.";
        }
    }
    if (TimesGiven(app, "--edition") > 0) {
        const auto year = text::ParseInt32(text::TrimControl(texts.edition));
        // Only the two editions are accepted; when the option is absent, edition keeps whatever
        // the caller passed in.
        if (!year || (*year != calc::kEdition2004 && *year != calc::kEdition2023)) {
            return "Opcija --edition prima 2004 ili 2023, a ne \u201E" + texts.edition + "\u201C.";
        }
        edition = *year;
    }
    // Any whole number is taken here, e.g. 40; the 30, 50 or 100 named in the help is not enforced
    // by this function.
    if (TimesGiven(app, "--service-life") > 0) {
        const auto years = text::ParseInt32(text::TrimControl(texts.serviceLife));
        if (!years) {
            return "Opcija --service-life traži cijeli broj, a ne \u201E" + texts.serviceLife +
                   "\u201C.";
        }
        in.serviceLife = *years;
    }
    // These three are copied whether given or not: an absent --erc gives an empty text and absent
    // flags give false. The --erc text is converted from UTF-8 to Windows-1250, the encoding of
    // the calculation's texts.
    in.ercText = text::Utf8ToCp1250(texts.erc);
    in.improvedExecution = texts.improvedExecution;
    in.dcDurRed1 = texts.dcdurRed1;
    return {};
}

namespace {

std::string EditionTitle(const calc::EditionResult& e) {
    return calc::EditionName(e.izdanje);
}

}  // namespace

std::string FormatComparison(const calc::EditionComparison& c, bool json) {
    // When a difference is present, the plain branch below reads the c_nom of both editions'
    // covers.
    const auto difference = c.Difference();
    if (json) {
        nlohmann::ordered_json j;
        // Each edition becomes one member keyed by its edition name. A failed edition holds only
        // its message under "poruka", and the class fields are added only for a member with more
        // than one class.
        for (const calc::EditionResult* e : {&c.e2004, &c.e2023}) {
            nlohmann::ordered_json record;
            if (e->cover) {
                AddRecordFields(record, e->cover->record);
                if (e->cover->classes.size() > 1) {
                    AddClassFields(record, e->cover->classes, e->cover->governing);
                }
            } else {
                record["poruka"] = text::Cp1250ToUtf8(e->error);
            }
            j[EditionTitle(*e)] = std::move(record);
        }
        if (difference) {
            j["Razlika"] = *difference;
        }
        return j.dump() + "\n";
    }
    std::string out;
    for (const calc::EditionResult* e : {&c.e2004, &c.e2023}) {
        out += "== " + EditionTitle(*e) + " ==\n";
        out += e->cover ? FormatPlain(*e->cover)
                        : "Proračun nije moguć: " + text::Cp1250ToUtf8(e->error) + "\n";
        out += "\n";
    }
    if (difference) {
        out += "Usporedba c_nom: " +
               text::Cp1250ToUtf8(
                   calc::ComparisonLine(c.e2004.cover->record.Cnom, c.e2023.cover->record.Cnom)) +
               "\n";
    }
    return out;
}

// The comparison is printed even when an edition fails. Each failed edition is also named on
// stderr, and the status is 1 if either failed, else 0.
int RunComparison(const calc::CoverInputs& inputs, bool json) {
    const calc::EditionComparison c = calc::CompareEditions(inputs);
    std::cout << FormatComparison(c, json);
    int status = 0;
    for (const calc::EditionResult* e : {&c.e2004, &c.e2023}) {
        if (!e->cover) {
            std::cerr << EditionTitle(*e) << ": " << text::Cp1250ToUtf8(e->error) << "\n";
            status = 1;
        }
    }
    return status;
}

// The text is already UTF-8 and is returned without conversion, unlike the Windows-1250 messages
// above.
std::string EditionHelpText() {
    return "Izdanje EN 1992-1-1:2023 (poglavlje 6.5):\n"
           "  --edition 2004|2023\n"
           "                    ugrađeni skup parametara tog izdanja (zadano: 2004)\n"
           "  --erc TEKST       razred otpornosti na izloženost, npr. \"XRC 3\" ili\n"
           "                    \"XRC 3, XRDS 1,5\" (za XC treba XRC, za XD i XS XRDS)\n"
           "  --service-life N  projektirani uporabni vijek 30, 50 ili 100 godina\n"
           "                    (--life100 vrijedi kao 100)\n"
           "  --improved-execution\n"
           "                    poboljšana ugradnja ili njega betona: Delta c_min,exc\n"
           "  --dcdur-red1      posebne mjere: Delta c_dur,red1\n"
           "  --compare         proračun po oba izdanja i razlika c_nom; uz --json objekt\n"
           "                    sa zapisima \"EN 1992-1-1:2004\" i \"EN 1992-1-1:2023\";\n"
           "                    uz --table i u tablici rezultata i zbirnom izvještaju\n"
           "  Ulazi izdanja 2004 bez značenja u 2023 (--slab, --reduction, --dcdur-gamma,\n"
           "  --dcdur-st, --dcdur-add) navode se u postupku i ne mijenjaju rezultat.\n";
}

}  // namespace cli
