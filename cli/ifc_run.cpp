#include "cli/ifc_run.h"

#include <CLI/CLI.hpp>

#include <iostream>
#include <system_error>

#include "cli/table_options.h"
#include "ifc/concrete_elements.h"
#include "ifc/ifc_error.h"
#include "ifc/step_file.h"
#include "project/ifc_members.h"
#include "text/file_error.h"
#include "text/trim.h"

namespace cli {

void AddIfcOptions(CLI::App& app, IfcOptionTexts& texts) {
    app.add_option("--ifc", texts.model);
    app.add_option("--table-out", texts.tableOut);
}

std::string FinishIfcOptions(const CLI::App& app, const IfcOptionTexts& texts,
                             IfcOptions& options) {
    const bool model = TimesGiven(app, "--ifc") > 0;
    const bool table = TimesGiven(app, "--table-out") > 0;
    if (!model && !table) {
        return {};
    }
    if (!model || !table) {
        return "Opcije --ifc i --table-out zadaju se zajedno.";
    }
    // Every other option given is one of a calculation, which reading a model does not make.
    for (const CLI::Option* option : app.get_options()) {
        const std::string name = option->get_name();
        if (option->count() > 0 && name != "--ifc" && name != "--table-out") {
            return "Opcija " + name + " ne ide uz --ifc.";
        }
    }
    if (texts.model.empty()) {
        return "Opcija --ifc traži naziv datoteke IFC modela.";
    }
    const std::string type =
        text::LowerAscii(std::filesystem::path(texts.tableOut).extension().string());
    if (type != ".xlsx" && type != ".csv") {
        return "Opcija --table-out traži datoteku .xlsx ili .csv, a ne „" + texts.tableOut + "“.";
    }
    options.modelFile = texts.model;
    options.tableOut = texts.tableOut;
    return {};
}

int RunIfcImport(const IfcOptions& options) {
    std::error_code ec;
    if (std::filesystem::exists(std::filesystem::symlink_status(options.tableOut, ec))) {
        std::cerr << "Datoteka " << options.tableOut.string()
                  << " već postoji; tablica se ne piše preko nje.\n";
        return 1;
    }
    try {
        const ifc::StepFile file = ifc::StepFile::Open(options.modelFile);
        const ifc::ConcreteElements model = ifc::ReadConcreteElements(file);
        project::WriteIfcTable(project::IfcMemberRows(model), options.tableOut);
        std::cerr << project::IfcImportSummary(model);
        std::cout << std::filesystem::absolute(options.tableOut, ec).string() << "\n";
        return 0;
    } catch (const ifc::IfcError& error) {
        std::cerr << "IFC model " << options.modelFile.string() << ": " << error.what() << "\n";
    } catch (const text::FileError& error) {
        std::cerr << error.what() << "\n";
    }
    return 1;
}

std::string IfcHelpText() {
    return "Zgrada iz IFC modela:\n"
           "  --ifc DATOTEKA    IFC model (.ifc ili .ifczip; IFC2X3, IFC4, IFC4X3)\n"
           "  --table-out DATOTEKA\n"
           "                    tablica elemenata (.xlsx ili .csv) s jednim retkom po\n"
           "                    betonskom elementu modela: oznaka, ifc_guid, ifc_tip, kat,\n"
           "                    razredi, promjer, spone, beton, agregat, kontrola,\n"
           "                    modelirani_c; postojeća datoteka se ne zamjenjuje\n";
}

}  // namespace cli
