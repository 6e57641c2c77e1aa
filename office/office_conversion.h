#pragma once

// One conversion by the office suite, from a private copy of the source to the user's target.

#include <QString>
#include <cstdint>
#include <filesystem>

namespace office {

// Converts source (a file in a private folder, with a plain ASCII name) into the save format
// (12 DOCX, 0 DOC, 17 PDF) by running office headless with the process's private profile, the
// output going to outDir (private, made here). Then writes the output to target in one step: target
// is either replaced whole or left as it was. Throws AutomationError(BadArguments) for another
// format, and AutomationError(CallFailed) when the office suite cannot start, fails, passes
// the time limit (it is then killed), writes nothing or an empty file, or target cannot be
// written.
void ConvertWithOffice(const QString& office, const std::filesystem::path& source,
                       const std::filesystem::path& outDir, std::int32_t format,
                       const std::filesystem::path& target);

}  // namespace office
