#pragma once

// One conversion by the office suite, from a private copy of the source to the user's target.

#include <QString>
#include <chrono>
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
// The time limit of converting source: OfficeTimeout(), and for a document of more than a
// megabyte one minute more for every further megabyte, since the office's time grows with the
// document (a summary of 10,000 members is some 15 MB of RTF). A ".docx" source is counted at
// 16 times its size, as the XML of a long table packs about 18 to 1. A file that cannot be
// looked at counts as empty.
std::chrono::milliseconds ConversionTimeLimit(const std::filesystem::path& source);

void ConvertWithOffice(const QString& office, const std::filesystem::path& source,
                       const std::filesystem::path& outDir, std::int32_t format,
                       const std::filesystem::path& target);

}  // namespace office
