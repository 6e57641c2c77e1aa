/*
 * Loads the design parameter set for a run. LoadParameterSet reads one file. LoadTableParameterSet
 * first picks the --parameters option or the table's named file (LoadNamedSet), then applies the
 * table's izdanje row (WithEditionRow), gathering UTF-8 note lines along the way.
 */
#include "project/parameter_set.h"

#include "project/edition_compare.h"
#include "project/table_io.h"
#include "text/encoding.h"

namespace project {

ParameterSetLoad LoadParameterSet(const std::filesystem::path& file) {
    if (file.empty()) {
        // An empty path gives the built-in set: a null set and an empty error.
        return {};
    }
    calc::ParameterReading reading = calc::ReadParameters(file);
    if (!reading.parameters) {
        // The reader's message is converted from CP1250 so the error is UTF-8, like the notes.
        return {nullptr, text::Cp1250ToUtf8(reading.error)};
    }
    return {std::make_shared<const calc::DesignParameters>(std::move(*reading.parameters)), {}};
}

std::string ParameterSetLine(const calc::DesignParameters& set, const std::filesystem::path& file,
                             const std::string& source) {
    return "Parametri: " + set.naziv + " (" + file.string() + ", " + source + ")\n";
}

namespace {

// The set of a table's parametri row or option, then its izdanje row (ApplyEditionRow).
TableParameterSet WithEditionRow(TableParameterSet result, const Project& project) {
    // A load error passes through unchanged, and the edition row is not applied.
    if (!result.load.error.empty()) {
        return result;
    }
    TableSet applied = ApplyEditionRow(project, result.load.set);
    if (!applied.error.empty()) {
        // An edition error replaces the whole result, dropping the set and any notes already
        // written.
        return {{nullptr, text::Cp1250ToUtf8(applied.error)}, {}};
    }
    // This compares pointers, so a note is added only when ApplyEditionRow hands back a different
    // set object.
    if (applied.set != result.load.set) {
        result.notes += "Parametri: " + applied.set->naziv + " (redak izdanje tablice)\n";
        result.load.set = std::move(applied.set);
    }
    return result;
}

TableParameterSet LoadNamedSet(const std::filesystem::path& option, const Project& project,
                               const std::filesystem::path& tableFile) {
    const std::filesystem::path named = ParametersFile(project, tableFile);
    TableParameterSet result;
    if (option.empty()) {
        result.load = LoadParameterSet(named);
        if (result.load.set) {
            result.notes = ParameterSetLine(*result.load.set, named, "redak parametri tablice");
        }
        return result;
    }
    // With the option given, the named file is only mentioned in a note and never loaded; if the
    // option fails, no notes are kept.
    result.load = LoadParameterSet(option);
    if (result.load.set) {
        result.notes = ParameterSetLine(*result.load.set, option, "opcija --parameters");
        if (!named.empty()) {
            result.notes += "Opcija --parameters ima prednost pred retkom parametri tablice (" +
                            named.string() + ").\n";
        }
    }
    return result;
}

}  // namespace

TableParameterSet LoadTableParameterSet(const std::filesystem::path& option, const Project& project,
                                        const std::filesystem::path& tableFile) {
    return WithEditionRow(LoadNamedSet(option, project, tableFile), project);
}

}  // namespace project
