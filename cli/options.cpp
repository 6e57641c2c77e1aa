/*
 * Turns argv into an Options record, or into a Croatian usage error, and supplies the usage line
 * and the help text. ParseOptions registers every option on one CLI11 App: its own, then those of
 * the table, member, edition and IFC modules. It parses once, then runs the cross-option checks in
 * a fixed order and returns at the first one that fails. Values of the member and edition options
 * that are not of their form make no usage error: they go into valueError, and options are still
 * returned. Option texts reach inputs converted to Windows-1250, while the typed UTF-8 of
 * --diameter and --dcdev is kept for messages.
 */
#include "cli/options.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <utility>

#include "calc/input_ranges.h"
#include "cli/edition_options.h"
#include "cli/member_options.h"
#include "text/encoding.h"

namespace cli {
namespace {

// The option a parse error is about, as CLI11 names it in its text ("--diameter: 1 required
// TEXT missing", "Could not convert: --json = x"), or empty when the text names none.
std::string OptionNamedIn(const std::string& what) {
    // Takes the text from the first "--" up to the first space, colon or equals sign. "Could not
    // convert: --json = x" gives "--json", and "--diameter: 1 required" gives "--diameter". With
    // no terminator, the rest of the text is taken.
    const auto start = what.find("--");
    if (start == std::string::npos) {
        return {};
    }
    const auto end = what.find_first_of(" :=", start);
    return what.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

// A Croatian usage error that names the option: given twice, missing its value, or a flag
// given a value.
std::string UsageErrorText(const CLI::App& app, const CLI::ParseError& error, int argc,
                           const char* const* argv) {
    // A name that is empty or not registered on app gives the generic message, which cannot say
    // which case it was.
    const std::string name = OptionNamedIn(error.what());
    const CLI::Option* option = name.empty() ? nullptr : app.get_option_no_throw(name);
    if (option == nullptr) {
        return "Opcija traži vrijednost ili se ponavlja.";
    }
    // Skips argv[0] and counts both "--class XC1" and "--class=XC1" forms, so that "--class=XC1
    // --class XC2" counts as two.
    const auto given = std::count_if(argv + 1, argv + argc, [&name](const char* arg) {
        const std::string_view a(arg);
        return a == name || a.rfind(name + "=", 0) == 0;
    });
    // A repeated option is reported before a missing value, because CLI11's text alone does not
    // tell the two apart.
    if (given > 1) {
        return "Opcija " + name + " zadaje se samo jednom.";
    }
    // An option that expects at least one value can only have failed for lacking it. Otherwise it
    // is a flag given a value, as in "--json=x".
    if (option->get_expected_min() > 0) {
        return "Opcija " + name + " traži vrijednost.";
    }
    return "Opcija " + name + " ne prima vrijednost.";
}

// A report or a filled copy is a file: a name ending with "/" or naming a folder would
// otherwise become a hidden ".rtf" file inside that folder.
std::string FolderRefusal(const char* option, const std::string& value) {
    // An is_directory error is kept in ec and yields false, so a path that cannot be inspected is
    // accepted as a file name.
    std::error_code ec;
    const std::filesystem::path path(value);
    const auto last = path.filename();
    // An empty value (option not given) passes. "out/" has an empty filename() and is refused, as
    // are names ending in "." or "..", and any path that is an existing folder. "a.rtf" that is
    // not a folder passes.
    if (value.empty() || (!last.empty() && last != "." && last != ".." &&
                          !std::filesystem::is_directory(path, ec))) {
        return {};
    }
    return std::string("Opcija ") + option + " traži naziv datoteke, a \u201E" + value +
           "\u201C je mapa.";
}

}  // namespace

// The three forms are a single member, a table of members, and an IFC model turned into a table.
std::string UsageLine() {
    return "Upotreba: valdorin-sloj-cli [--class TEKST] [--diameter TEKST] [--dcdev TEKST] "
           "[--life100] [--reduction] [--prestressed] [--blinding] [--soil] [--json] "
           "[--slab] [--quality-control] [--bundle N] [--aggregate MM] [--duct D|AxB] "
           "[--tendon VRSTA] [--dcdur-gamma MM] [--dcdur-st MM] [--dcdur-add MM] [--uneven] "
           "[--link MM] [--parameters DATOTEKA] [--print-parameters] "
           "[--edition 2004|2023] [--erc TEKST] [--service-life N] [--improved-execution] "
           "[--dcdur-red1] [--compare] "
           "[--report DATOTEKA] [--template DATOTEKA --out DATOTEKA] [--overwrite] [--date TEKST] "
           "[--version] "
           "[--help]\n"
           "       valdorin-sloj-cli --table DATOTEKA [--summary DATOTEKA] [--reports MAPA "
           "[--format F]] [--results DATOTEKA] [--overwrite] [--project TEKST] [--author TEKST] "
           "[--parameters DATOTEKA] "
           "[--json] [--date TEKST] [--ifc DATOTEKA --ifc-out DATOTEKA]\n"
           "       valdorin-sloj-cli --ifc DATOTEKA --table-out DATOTEKA";
}

// The ranges quoted for --diameter and --dcdev come from the same calc::ranges constants, so the
// help follows any change to them.
std::string HelpText() {
    return UsageLine() +
           "\n\n"
           "Proračun nazivnog zaštitnog sloja betona c_nom prema HRN EN 1992-1-1, točka 4.4.1.\n"
           "\n"
           "Opcije:\n"
           "  --class TEKST     razred izloženosti, npr. XC3, ili popis razreda, npr.\n"
           "                    \"XC4, XF1\" ili XC2+XD3 (zadano: XC3)\n"
           "  --diameter TEKST  promjer armature u mm, cijeli broj od " +
           calc::RangeWords(calc::ranges::kBarDiameter) +
           " (zadano: 16)\n"
           "  --dcdev TEKST     dopušteno odstupanje Δc,dev u mm, cijeli broj od " +
           calc::RangeWords(calc::ranges::kDeltaCdev) +
           "\n"
           "                    (zadano: 10)\n"
           "  --life100         projektirani uporabni vijek 100 godina (umjesto 50)\n"
           "  --reduction       smanjenje za jedan razred konstrukcije zbog razreda čvrstoće\n"
           "                    betona (tablica 4.3N)\n"
           "  --prestressed     prednapeti element (tablica 4.5N)\n"
           "  --blinding        temelj se betonira na podložni beton (c_min >= 40 mm)\n"
           "  --soil            temelj se betonira izravno na tlo (c_min >= 75 mm)\n"
           "  --json            ispis cijelog zapisa proračuna kao JSON objekt\n"
           "  --report DATOTEKA zapiši izvještaj o proračunu; nastavak .rtf piše RTF,\n"
           "                    .docx i .doc pretvaraju ga u Wordov format, .pdf u PDF,\n"
           "                    a naziv bez tih nastavaka dobiva nastavak .rtf\n"
           "  --template DATOTEKA\n"
           "                    RTF predložak s oznakama [RAZRED], [OPIS], [PROMJER],\n"
           "                    [CMINB], [CMINDUR], [CMIN], [DCDEV], [CNOM], [BETON],\n"
           "                    [DATUM]; popunjena kopija piše se u datoteku --out\n"
           "  --out DATOTEKA    popunjena kopija predloška\n"
           "  --overwrite       zamijeni datoteke koje već postoje (--report, --out,\n"
           "                    --summary, --reports, --results); bez nje se tada ništa\n"
           "                    ne zapisuje i izlazni status je 2\n"
           "  --date TEKST      datum u izvještaju i predlošku (zadano: današnji datum\n"
           "                    u kratkom obliku regionalnih postavki)\n"
           "  --version         ispiše inačicu programa\n"
           "  --help            ova pomoć\n"
           "\n"
           "Tekstovi opcija prosljeđuju se proračunu neizmijenjeni, kao da su upisani u prozor\n"
           "programa. Puna putanja svake zapisane datoteke ispisuje se u zasebnom retku nakon\n"
           "rezultata. Izlazni status: 0 uspjeh, 1 neispravan unos (poruka na stderr),\n"
           "2 neispravan poziv, 3 sve zapisano, ali izvještaj .docx, .doc ili .pdf samo kao RTF\n"
           "(LibreOffice Writer nije instaliran ili pretvorba nije uspjela).\n"
           "\n" +
           MemberHelpText() + "\n" + EditionHelpText() + "\n" + TableHelpText() + "\n" +
           IfcHelpText();
}

ParseResult ParseOptions(int argc, const char* const* argv) {
    CLI::App app;
    // Removes CLI11's own help flag so that -h,--help can be registered below as a plain flag that
    // only sets o.help.
    app.set_help_flag();  // the Croatian help is ours
    // Unknown arguments are kept in remaining() instead of throwing, so the first one can be named
    // in the "Nepoznat argument" message below.
    app.allow_extras();
    Options o;
    // These defaults must agree with the "zadano" values in HelpText and with the defaults of
    // Options::diameterTyped and dcdevTyped.
    std::string classText = "XC3";
    std::string diameter = "16";
    std::string dcdev = "10";
    app.add_option("--class", classText);
    app.add_option("--diameter", diameter);
    app.add_option("--dcdev", dcdev);
    app.add_flag("--life100", o.inputs.life100);
    app.add_flag("--reduction", o.inputs.strengthReduction);
    app.add_flag("--prestressed", o.inputs.prestressed);
    app.add_flag("--blinding", o.inputs.castOnBlinding);
    app.add_flag("--soil", o.inputs.castOnSoil);
    app.add_flag("--json", o.json);
    app.add_flag("-h,--help", o.help);
    app.add_flag("--version", o.version);
    app.add_flag("--overwrite", o.overwrite);
    std::string reportFile;
    std::string templateFile;
    std::string outFile;
    std::string dateText;
    app.add_option("--report", reportFile);
    app.add_option("--template", templateFile);
    app.add_option("--out", outFile);
    // The option handle is kept so that a given --date, even one with an empty value, can be told
    // apart from no --date.
    auto* date = app.add_option("--date", dateText);
    TableOptionTexts tableTexts;
    AddTableOptions(app, tableTexts);
    MemberOptionTexts memberTexts;
    AddMemberOptions(app, memberTexts);
    EditionOptionTexts editionTexts;
    AddEditionOptions(app, editionTexts);
    IfcOptionTexts ifcTexts;
    AddIfcOptions(app, ifcTexts);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return {std::nullopt, UsageErrorText(app, e, argc, argv)};
    }
    if (!app.remaining().empty()) {
        return {std::nullopt, "Nepoznat argument: " + app.remaining().front()};
    }
    // IFC options are finished first, and their checks win over every later one.
    if (auto ifcError = FinishIfcOptions(app, ifcTexts, o.ifc); !ifcError.empty()) {
        return {std::nullopt, ifcError};
    }
    // Without --table, --overwrite needs a file to replace: --report, --out or --table-out. With
    // --table, FinishTableOptions checks it against its own outputs.
    if (app.count("--overwrite") > 0 && app.count("--table") == 0 && reportFile.empty() &&
        outFile.empty() && o.ifc.tableOut.empty()) {
        return {std::nullopt, "Opcija --overwrite ide uz --report ili --out."};
    }
    if (templateFile.empty() != outFile.empty()) {
        return {std::nullopt, "Opcije --template i --out zadaju se zajedno."};
    }
    // The window never lets both foundation boxes be ticked; here the later one would win.
    if (o.inputs.castOnBlinding && o.inputs.castOnSoil) {
        return {std::nullopt, "Opcije --blinding i --soil ne zadaju se zajedno."};
    }
    if (auto conflict = MemberOptionUsageError(app, memberTexts); !conflict.empty()) {
        return {std::nullopt, conflict};
    }
    if (auto conflict = EditionOptionUsageError(app); !conflict.empty()) {
        return {std::nullopt, conflict};
    }
    // Each pair points at the string the option filled. An option not given leaves its string
    // empty, which FolderRefusal accepts. This runs before FinishTableOptions, so a folder given
    // as --table is refused here.
    for (const auto& [option, value] : {std::pair{"--report", &reportFile},
                                        {"--out", &outFile},
                                        {"--table", &tableTexts.table},
                                        {"--summary", &tableTexts.summary}}) {
        if (auto refusal = FolderRefusal(option, *value); !refusal.empty()) {
            return {std::nullopt, refusal};
        }
    }
    TableParse table = FinishTableOptions(app, tableTexts);
    if (!table.error.empty()) {
        return {std::nullopt, table.error};
    }
    // Without --table, options is empty and o.table keeps an empty tableFile.
    if (table.options) {
        o.table = std::move(*table.options);
    }
    o.reportFile = reportFile;
    o.templateFile = templateFile;
    o.outFile = outFile;
    if (date->count() > 0) {
        o.dateText = text::Utf8ToCp1250(dateText);
    }
    o.inputs.classText = text::Utf8ToCp1250(classText);
    o.inputs.diameterText = text::Utf8ToCp1250(diameter);
    o.inputs.deltaCdevText = text::Utf8ToCp1250(dcdev);
    // Without this flag, the default "10" could not be told from an explicit --dcdev 10, and a
    // parameter set's dc_dev could not apply.
    o.dcdevGiven = app.count("--dcdev") > 0;
    o.diameterTyped = diameter;
    o.dcdevTyped = dcdev;
    // A member value error is kept first. ReadEditionOptions below still runs, filling o.inputs
    // and o.edition, but its error is used only when the member options gave none.
    o.valueError = ReadMemberOptions(app, memberTexts, o.inputs);
    if (const auto error = ReadEditionOptions(app, editionTexts, o.inputs, o.edition);
        o.valueError.empty()) {
        o.valueError = error;
    }
    // --compare is read from the edition texts even when ReadEditionOptions reported an error.
    o.compare = editionTexts.compare;
    o.parameterFile = memberTexts.parameters;
    o.printParameters = memberTexts.printParameters;
    return {o, {}};
}

}  // namespace cli
