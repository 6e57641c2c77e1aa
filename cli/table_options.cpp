/*
 * Declares the table options on the shared App and, after parsing, checks them into TableOptions
 * or a Croatian error. Without --table, every table-only option is refused. With --table, every
 * single-member option is refused, then the file, --format, --overwrite and --results are checked
 * in order. The first failure is returned.
 */
#include "cli/table_options.h"

#include <CLI/CLI.hpp>

#include <iterator>
#include <vector>

#include "cli/member_options.h"
#include "text/encoding.h"
#include "text/trim.h"

namespace cli {
namespace {

constexpr const char* kTableOnly[] = {"--summary", "--reports", "--format",
                                      "--project", "--author",  "--results"};
constexpr const char* kSingleOnly[] = {"--class",     "--diameter",    "--dcdev",    "--life100",
                                       "--reduction", "--prestressed", "--blinding", "--soil",
                                       "--report",    "--template",    "--out"};

// The options of a single member, refused beside --table: the ones above, then those of
// member_options.h.
std::vector<const char*> SingleMemberOptions() {
    // Appends kMemberOnlyOptions, so an option added to that list is also refused beside --table.
    std::vector<const char*> names(std::begin(kSingleOnly), std::end(kSingleOnly));
    names.insert(names.end(), kMemberOnlyOptions.begin(), kMemberOnlyOptions.end());
    return names;
}

}  // namespace

std::size_t TimesGiven(const CLI::App& app, const char* name) {
    // A name not registered on app counts as not given; it does not throw.
    const CLI::Option* option = app.get_option_no_throw(name);
    return option == nullptr ? 0 : option->count();
}

void AddTableOptions(CLI::App& app, TableOptionTexts& texts) {
    app.add_option("--table", texts.table);
    app.add_option("--summary", texts.summary);
    app.add_option("--reports", texts.reports);
    app.add_option("--format", texts.format);
    app.add_option("--project", texts.project);
    app.add_option("--author", texts.author);
    app.add_option("--results", texts.results);
}

TableParse FinishTableOptions(const CLI::App& app, const TableOptionTexts& texts) {
    if (TimesGiven(app, "--table") == 0) {
        for (const char* name : kTableOnly) {
            if (TimesGiven(app, name) > 0) {
                return {std::nullopt, std::string("Opcija ") + name + " ide samo uz --table."};
            }
        }
        // Neither options nor an error, so the caller keeps its default TableOptions.
        return {};
    }
    for (const char* name : SingleMemberOptions()) {
        if (TimesGiven(app, name) > 0) {
            return {std::nullopt, std::string("Opcija ") + name +
                                      " ne ide uz --table (podaci elemenata su u tablici)."};
        }
    }
    // Catches "--table=" or an empty quoted name, which the count alone lets through.
    if (texts.table.empty()) {
        return {std::nullopt, "Opcija --table traži naziv datoteke tablice."};
    }
    // Runs whether or not --format was given, so the unset value of texts.format is checked too.
    // It is lowercased first, so "PDF" is accepted and stored as "pdf".
    const std::string format = text::LowerAscii(texts.format);
    if (format != "rtf" && format != "docx" && format != "doc" && format != "pdf") {
        return {std::nullopt,
                "Opcija --format prima rtf, docx, doc ili pdf, a ne „" + texts.format + "“."};
    }
    if (TimesGiven(app, "--format") > 0 && texts.reports.empty()) {
        return {std::nullopt, "Opcija --format ide uz --reports."};
    }
    // --ifc-out is an output too, so --overwrite beside only --ifc-out is accepted.
    if (TimesGiven(app, "--overwrite") > 0 && texts.summary.empty() && texts.reports.empty() &&
        texts.results.empty() && TimesGiven(app, "--ifc-out") == 0) {
        return {std::nullopt, "Opcija --overwrite ide uz --summary, --reports ili --results."};
    }
    // Lowercased, so "Rez.XLSX" gives ".xlsx" and passes, while a name without an extension gives
    // "" and is refused. The check applies only when --results was given.
    const std::string resultsType =
        text::LowerAscii(std::filesystem::path(texts.results).extension().string());
    if (TimesGiven(app, "--results") > 0 && resultsType != ".xlsx" && resultsType != ".csv") {
        return {std::nullopt,
                "Opcija --results traži datoteku .xlsx ili .csv, a ne „" + texts.results + "“."};
    }
    TableOptions o;
    o.tableFile = texts.table;
    o.summaryFile = texts.summary;
    o.reportsFolder = texts.reports;
    o.format = format;
    o.resultsFile = texts.results;
    // Set only when the option was given, so an unused --project or --author leaves the field at
    // its default.
    if (TimesGiven(app, "--project") > 0) {
        o.project = texts.project;
    }
    if (TimesGiven(app, "--author") > 0) {
        o.author = texts.author;
    }
    return {o, {}};
}

std::string TableHelpText() {
    return "Tablica elemenata (cijela zgrada):\n"
           "  --table DATOTEKA  tablica elemenata, CSV (; ili ,, Windows-1250 ili UTF-8),\n"
           "                    JSON ili prvi list radne knjige .xlsx ili .ods; stupci\n"
           "                    oznaka, razredi, promjer, odstupanje, vijek_100, smanjenje,\n"
           "                    prednapeto, temelj, a po potrebi i ploca, kontrola, neravno,\n"
           "                    snop, agregat, kabel, natega, dc_dur_gama, dc_dur_st,\n"
           "                    dc_dur_add, spone, erc, vijek (30, 50 ili 100); redak\n"
           "                    parametri;DATOTEKA iznad zaglavlja zadaje skup parametara,\n"
           "                    redak izdanje;2023 ugrađeni skup izdanja 2023; na izlazu\n"
           "                    jedan redak po elementu (uz --json niz zapisa); uz\n"
           "                    --compare svaki element po oba izdanja i razlika c_nom\n"
           "  --summary DATOTEKA\n"
           "                    zbirni izvještaj (.rtf, .docx, .doc ili .pdf)\n"
           "  --reports MAPA    izvještaj o proračunu za svaki element u mapi\n"
           "  --format F        oblik izvještaja elemenata: rtf, docx, doc ili pdf\n"
           "                    (zadano: rtf)\n"
           "  --project TEKST   naziv projekta u zbirnom izvještaju\n"
           "  --author TEKST    autor u zbirnom izvještaju\n"
           "  --results DATOTEKA\n"
           "                    tablica s rezultatima: radna knjiga .xlsx ili .csv\n"
           "  Razredi izloženosti (--class i stupac razredi) mogu biti popis, npr. \"XC4, XF1\"\n"
           "  ili XC2+XD3: mjerodavne su najnepovoljnije vrijednosti. Izlazni status 1 kad\n"
           "  neki element nije izračunat ili zapisan.\n";
}

}  // namespace cli
