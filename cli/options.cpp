#include "cli/options.h"

#include <CLI/CLI.hpp>

#include "text/encoding.h"

namespace cli {

std::string UsageLine() {
    return "Upotreba: valdorin-sloj-cli [--class TEKST] [--diameter TEKST] [--dcdev TEKST] "
           "[--life100] [--reduction] [--prestressed] [--blinding] [--soil] [--json] "
           "[--report DATOTEKA] [--template DATOTEKA --out DATOTEKA] [--date TEKST] [--version] "
           "[--help]\n"
           "       valdorin-sloj-cli --table DATOTEKA [--summary DATOTEKA] [--reports MAPA "
           "[--format F] [--overwrite]] [--project TEKST] [--author TEKST] [--json] [--date TEKST]";
}

std::string HelpText() {
    return UsageLine() +
           "\n\n"
           "Proračun nazivnog zaštitnog sloja betona c_nom prema HRN EN 1992-1-1, točka 4.4.1.\n"
           "\n"
           "Opcije:\n"
           "  --class TEKST     razred izloženosti, npr. XC3, ili popis razreda, npr.\n"
           "                    \"XC4, XF1\" ili XC2+XD3 (zadano: XC3)\n"
           "  --diameter TEKST  promjer armature u mm, cijeli broj od 6 do 50 (zadano: 16)\n"
           "  --dcdev TEKST     dopušteno odstupanje Δc,dev u mm, cijeli broj od 0 do 20\n"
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
           "  --date TEKST      datum u izvještaju i predlošku (zadano: današnji datum\n"
           "                    u kratkom obliku regionalnih postavki)\n"
           "  --version         ispiše inačicu programa\n"
           "  --help            ova pomoć\n"
           "\n"
           "Tekstovi opcija prosljeđuju se proračunu neizmijenjeni, kao da su upisani u prozor\n"
           "programa. Izlazni status: 0 uspjeh, 1 neispravan unos (poruka na stderr),\n"
           "2 neispravan poziv.\n"
           "\n" +
           TableHelpText();
}

ParseResult ParseOptions(int argc, const char* const* argv) {
    CLI::App app;
    app.set_help_flag();  // the Croatian help is ours
    app.allow_extras();
    Options o;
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
    std::string reportFile;
    std::string templateFile;
    std::string outFile;
    std::string dateText;
    app.add_option("--report", reportFile);
    app.add_option("--template", templateFile);
    app.add_option("--out", outFile);
    auto* date = app.add_option("--date", dateText);
    TableOptionTexts tableTexts;
    AddTableOptions(app, tableTexts);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError&) {
        return {std::nullopt, "Opcija traži vrijednost ili se ponavlja."};
    }
    if (!app.remaining().empty()) {
        return {std::nullopt, "Nepoznat argument: " + app.remaining().front()};
    }
    if (templateFile.empty() != outFile.empty()) {
        return {std::nullopt, "Opcije --template i --out zadaju se zajedno."};
    }
    TableParse table = FinishTableOptions(app, tableTexts);
    if (!table.error.empty()) {
        return {std::nullopt, table.error};
    }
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
    return {o, {}};
}

}  // namespace cli
