#pragma once

// The design parameter set of a table or a run: read from a file (the command line's
// --parameters or a table's parametri row), and the line that tells which set a run used.

#include <filesystem>
#include <memory>
#include <string>

#include "calc/parameters.h"
#include "project/member.h"

namespace project {

// A set read from a file: `set` null and `error` empty for no file (the built-in set); on a
// file that cannot be used, `error` is the Croatian message (UTF-8) naming the file, the key
// and what is wrong.
struct ParameterSetLoad {
    std::shared_ptr<const calc::DesignParameters> set;
    std::string error;
};
ParameterSetLoad LoadParameterSet(const std::filesystem::path& file);

// The set of a table run: the --parameters file when given (it wins over the table's row),
// else the file the table's parametri row names (relative to the table's folder), else none;
// then the table's izdanje row (ApplyEditionRow): the built-in set of that edition when
// no file is named, else it must agree with the file's edition.
// `notes` are the UTF-8 lines that tell which set the run uses (empty for the built-in set).
struct TableParameterSet {
    ParameterSetLoad load;
    std::string notes;
};
TableParameterSet LoadTableParameterSet(const std::filesystem::path& option, const Project& project,
                                        const std::filesystem::path& tableFile);

// "Parametri: <name> (<file>, <source>)", UTF-8, one line with its LF; source says where the
// file was named ("opcija --parameters" or "redak parametri tablice").
std::string ParameterSetLine(const calc::DesignParameters& set, const std::filesystem::path& file,
                             const std::string& source);

}  // namespace project
