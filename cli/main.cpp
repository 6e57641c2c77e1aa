// valdorin-sloj-cli: the cover calculation from the command line, for scripts and for checking
// the program without a display.
#include <iostream>

#include "calc/governing.h"
#include "cli/documents.h"
#include "cli/edition_options.h"
#include "cli/existing_files.h"
#include "cli/ifc_run.h"
#include "cli/member_options.h"
#include "cli/options.h"
#include "cli/output.h"
#include "cli/table_run.h"
#include "office/word_server.h"
#include "platform/version.h"
#include "project/parameter_set.h"
#include "text/encoding.h"

// Picks one run from the parsed options in a fixed order: help, version, IFC import, table run,
// and only then a single member, so each earlier mode returns before the later ones' inputs are
// looked at.
int main(int argc, char** argv) {
    office::RegisterOfficeServer();
    const auto parsed = cli::ParseOptions(argc, argv);
    if (!parsed.options) {
        std::cerr << parsed.error << "\n" << cli::UsageLine() << "\n";
        // Parse errors exit with 2, the same status as kFileStandsStatus.
        return 2;
    }
    const cli::Options& o = *parsed.options;
    if (o.help) {
        std::cout << cli::HelpText();
        return 0;
    }
    if (o.version) {
        std::cout << "valdorin-sloj-cli " << platform::kVersion << "\n";
        return 0;
    }
    if (!o.ifc.tableOut.empty()) {
        return cli::RunIfcImport(o.ifc, o.overwrite);
    }
    if (!o.table.tableFile.empty()) {
        return cli::RunTable(o);
    }
    project::ParameterSetLoad parameters = project::LoadParameterSet(o.parameterFile);
    // --edition replaces any loaded set with that edition's parameters before the load error is
    // looked at.
    if (o.edition) {
        parameters.set = calc::EditionParameters(*o.edition);
    }
    if (!parameters.error.empty()) {
        std::cerr << parameters.error << "\n";
        return 1;
    }
    // Printing the parameters comes before the member values are checked, so a member value error
    // does not stop it.
    if (o.printParameters) {
        std::cout << calc::PrintParameters(calc::ParametersOf(parameters.set));
        return 0;
    }
    if (!o.valueError.empty()) {
        std::cerr << o.valueError << "\n";
        return 1;
    }
    calc::CoverInputs inputs = o.inputs;
    if (parameters.set && o.edition) {
        std::cerr << "Parametri: " << parameters.set->naziv
                  << " (opcija --edition)\n";
    } else if (parameters.set) {
        std::cerr << project::ParameterSetLine(*parameters.set, o.parameterFile,
                                               "opcija --parameters");
    }
    if (parameters.set) {
        inputs.parameters = parameters.set;
        // Without --dcdev, the set's dc_dev is handed to the calculation as text, like a typed
        // value.
        if (!o.dcdevGiven) {
            inputs.deltaCdevText = std::to_string(parameters.set->dcDev);
        }
    }
    // A comparison returns before existing documents are checked and before the governing cover is
    // calculated.
    if (o.compare) {
        return cli::RunComparison(inputs, o.json);
    }
    // Existing documents are refused before calculating, so nothing is printed or written on
    // refusal.
    if (const auto stands = cli::RefuseExistingDocuments(o)) {
        std::cerr << *stands << "\n";
        return cli::kFileStandsStatus;
    }
    calc::GoverningCover cover;
    if (const auto failure = calc::CalculateGoverningCover(inputs, cover)) {
        std::cerr << cli::CalculationFailureLine(*failure, o.diameterTyped, o.dcdevTyped) << "\n";
        return 1;
    }
    std::cout << (o.json ? cli::FormatJson(cover) : cli::FormatPlain(cover));
    // The result is printed first; the exit status then comes from writing the documents.
    return cli::WriteDocuments(o, cover);
}
