/*
 * Drives the two IFC runs of the command line. FinishIfcOptions picks the mode from the options
 * given and fills IfcOptions. RunIfcImport then reads a model into a member table in one call. A
 * table run that writes covers back first calls PrepareIfcExport, which reads and holds the model
 * before anything is written, and later WriteIfcExport, which patches the held model with the
 * calculated covers. Both refuse an output name already on disk unless overwrite is set.
 */
#include "cli/ifc_run.h"

#include <CLI/CLI.hpp>

#include <cstdint>
#include <iostream>
#include <random>
#include <system_error>

#include "cli/existing_files.h"
#include "cli/table_options.h"
#include "ifc/concrete_elements.h"
#include "ifc/ifc_error.h"
#include "ifc/patch.h"
#include "ifc/step_file.h"
#include "platform/version.h"
#include "project/ifc_members.h"
#include "text/file_error.h"
#include "text/trim.h"

namespace cli {

// Only declares the options; FinishIfcOptions copies the texts into IfcOptions after parsing.
void AddIfcOptions(CLI::App& app, IfcOptionTexts& texts) {
    app.add_option("--ifc", texts.model);
    app.add_option("--table-out", texts.tableOut);
    app.add_option("--ifc-out", texts.modelOut);
}

std::string FinishIfcOptions(const CLI::App& app, const IfcOptionTexts& texts,
                             IfcOptions& options) {
    const bool model = TimesGiven(app, "--ifc") > 0;
    const bool tableOut = TimesGiven(app, "--table-out") > 0;
    const bool modelOut = TimesGiven(app, "--ifc-out") > 0;
    // With none of the three given, `options` is left untouched and the run is not an IFC one.
    if (!model && !tableOut && !modelOut) {
        return {};
    }
    // Beside --table the run is an export: it needs both --ifc and --ifc-out, with non-empty
    // names, and no --table-out.
    if (TimesGiven(app, "--table") > 0) {
        if (tableOut) {
            return "Opcija --table-out ne ide uz --table.";
        }
        if (!model || !modelOut) {
            return "Uz --table se opcije --ifc i --ifc-out zadaju zajedno.";
        }
        if (texts.model.empty() || texts.modelOut.empty()) {
            return "Opcije --ifc i --ifc-out traže nazive datoteka.";
        }
        options.modelFile = texts.model;
        options.modelOut = texts.modelOut;
        return {};
    }
    // Without --table the run is an import, so --ifc-out has nothing to write.
    if (modelOut) {
        return "Opcija --ifc-out ide uz --table i --ifc.";
    }
    if (!model || !tableOut) {
        return "Opcije --ifc i --table-out zadaju se zajedno.";
    }
    // Every other option given is one of a calculation, which reading a model does not make.
    for (const CLI::Option* option : app.get_options()) {
        const std::string name = option->get_name();
        if (option->count() > 0 && name != "--ifc" && name != "--table-out" &&
            name != "--overwrite") {
            return "Opcija " + name + " ne ide uz --ifc.";
        }
    }
    if (texts.model.empty()) {
        return "Opcija --ifc traži naziv datoteke IFC modela.";
    }
    // The extension is compared lower-cased, so b.XLSX passes; an empty --table-out has no
    // extension and is refused here.
    const std::string type =
        text::LowerAscii(std::filesystem::path(texts.tableOut).extension().string());
    if (type != ".xlsx" && type != ".csv") {
        return "Opcija --table-out traži datoteku .xlsx ili .csv, a ne „" + texts.tableOut + "“.";
    }
    options.modelFile = texts.model;
    options.tableOut = texts.tableOut;
    return {};
}

int RunIfcImport(const IfcOptions& options, bool overwrite) {
    // Checked before the model is opened, so a refused run reads and writes nothing.
    if (const auto stands = RefuseExistingFiles({{options.tableOut, "--table-out"}}, overwrite)) {
        std::cerr << *stands << "\n";
        return kFileStandsStatus;
    }
    std::error_code ec;
    try {
        const ifc::StepFile file = ifc::StepFile::Open(options.modelFile);
        const ifc::ConcreteElements model = ifc::ReadConcreteElements(file);
        project::WriteIfcTable(project::IfcMemberRows(model), options.tableOut);
        std::cerr << project::IfcImportSummary(model);
        // The error_code overload keeps a failing absolute() from throwing outside the try.
        std::cout << std::filesystem::absolute(options.tableOut, ec).string() << "\n";
        return 0;
    } catch (const ifc::IfcError& error) {
        std::cerr << "IFC model " << options.modelFile.string() << ": " << error.what() << "\n";
    } catch (const text::FileError& error) {
        std::cerr << error.what() << "\n";
    }
    return 1;
}

// Defined only here, so the header's unique_ptr needs IfcExportDeleter, whose body must see the
// complete type.
class IfcExport {
public:
    IfcExport(IfcOptions o, ifc::StepFile f) : options(std::move(o)), file(std::move(f)) {}
    IfcOptions options;
    ifc::StepFile file;
};

void IfcExportDeleter::operator()(IfcExport* e) const {
    delete e;
}

IfcExportPtr PrepareIfcExport(const IfcOptions& options, bool overwrite, int& status) {
    // Every failure below, except an output that already stands, keeps status 1.
    status = 1;
    std::error_code ec;
    // With the error_code overload, equivalent gives false when either path does not exist, so a
    // new output name goes on to the existence check.
    if (std::filesystem::equivalent(options.modelFile, options.modelOut, ec)) {
        std::cerr << "IFC model se ne upisuje preko ulaznog modela: " << options.modelOut.string()
                  << "\nNijedna datoteka nije zapisana.\n";
        return nullptr;
    }
    if (const auto stands = RefuseExistingFiles({{options.modelOut, "--ifc-out"}}, overwrite)) {
        std::cerr << *stands << "\n";
        status = kFileStandsStatus;
        return nullptr;
    }
    try {
        ifc::StepFile file = ifc::StepFile::Open(options.modelFile);
        // The elements read are discarded: reading them only proves the model is readable before
        // anything is written.
        ifc::ReadConcreteElements(file);
        return IfcExportPtr(new IfcExport(options, std::move(file)));
    } catch (const ifc::IfcError& error) {
        std::cerr << "IFC model " << options.modelFile.string() << ": " << error.what()
                  << "\nNijedna datoteka nije zapisana.\n";
    } catch (const text::FileError& error) {
        std::cerr << error.what() << "\nNijedna datoteka nije zapisana.\n";
    }
    return nullptr;
}

bool WriteIfcExport(const IfcExport& model, const project::Project& project,
                    const std::vector<int>& rows, const std::vector<project::MemberResult>& results,
                    std::vector<std::filesystem::path>& written) {
    const project::IfcCoverPlan plan = project::PlanIfcCovers(project, results);
    // leftOut indexes project.members; rows maps the same index to its table row, and a member
    // beyond rows is named as row 0.
    for (const auto& [member, reason] : plan.leftOut) {
        std::cerr << "Redak " << (member < rows.size() ? rows[member] : 0) << " ("
                  << project.members[member].oznaka << "): " << reason
                  << ", u IFC model se ne upisuje.\n";
    }
    // Two draws of the random device are joined into one 64-bit value, one draw shifted into the
    // high 32 bits and the other in the low bits.
    std::random_device seed;
    const ifc::PatchOptions options{ifc::LocalTimeStamp(),
                                    std::string("Valdorin sloj betona ") + platform::kVersion,
                                    (std::uint64_t{seed()} << 32) | seed()};
    try {
        const ifc::PatchResult patched = ifc::PatchCovers(model.file, plan.updates, options);
        // Ids the plan asks for but the model lacks are reported and skipped, not treated as an
        // error.
        for (const std::string& id : patched.notFound) {
            std::cerr << "ifc_guid " << id << " nije betonski element modela; ne upisuje se.\n";
        }
        ifc::WritePatchedModel(model.options.modelFile, model.options.modelOut, patched.bytes);
        // The count is the planned updates minus those not found: 10 planned with 2 missing
        // reports 8.
        std::cerr << "U IFC model upisani zaštitni slojevi "
                  << plan.updates.size() - patched.notFound.size() << " elemenata.\n";
        // Only a successful write adds the output to `written`.
        written.push_back(model.options.modelOut);
        return true;
    } catch (const ifc::IfcError& error) {
        std::cerr << "IFC model " << model.options.modelOut.string() << ": " << error.what()
                  << "\n";
    } catch (const text::FileError& error) {
        std::cerr << error.what() << "\n";
    }
    return false;
}

std::string IfcHelpText() {
    return "Zgrada iz IFC modela:\n"
           "  --ifc DATOTEKA    IFC model (.ifc ili .ifczip; IFC2X3, IFC4, IFC4X3)\n"
           "  --table-out DATOTEKA\n"
           "                    tablica elemenata (.xlsx ili .csv) s jednim retkom po\n"
           "                    betonskom elementu modela: oznaka, ifc_guid, ifc_tip, kat,\n"
           "                    razredi, promjer, spone, beton, agregat, kontrola,\n"
           "                    modelirani_c; postojeća datoteka zamjenjuje se samo\n"
           "                    uz --overwrite\n"
           "  --ifc-out DATOTEKA\n"
           "                    uz --table i --ifc: kopija modela u kojoj svaki izračunati\n"
           "                    element sa stupcem ifc_guid dobiva ConcreteCoverAtMainBars\n"
           "                    (c_nom), ConcreteCoverAtLinks (uz spone), ConcreteCover i\n"
           "                    ExposureClass (IFC4 i noviji) u svojem\n"
           "                    Pset_ConcreteElementGeneral; sve ostalo ostaje kako je bilo;\n"
           "                    nikad preko ulaznog modela, a preko postojeće datoteke\n"
           "                    samo uz --overwrite\n";
}

}  // namespace cli
