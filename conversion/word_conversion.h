#pragma once

#include <cstdint>
#include <filesystem>

namespace conversion {

enum class WordOutcome {
    Converted,     // the document was opened, saved and closed
    NotInstalled,  // the server's program (the office suite) is not installed
    Failed,        // no server, or any step failed
};

// As ConvertWithWord, telling an office suite that is not installed from any other failure.
WordOutcome ConvertWithWordOutcome(const std::filesystem::path& sourceRtf,
                                   const std::filesystem::path& targetFile,
                                   std::int32_t fileFormat);

// Has the "Word.Application" automation server open sourceRtf and save it as targetFile in
// Word's save format fileFormat (12 DOCX, 0 DOC; passed on unchanged). True when the document
// was opened, saved and closed; false when there is no server or any step failed. The server
// has been told to quit whenever it was started, so the caller may delete or rename the source
// at once. Never throws, shows nothing; the source is never changed and a target the server
// may have written is left to the caller.
bool ConvertWithWord(const std::filesystem::path& sourceRtf,
                     const std::filesystem::path& targetFile, std::int32_t fileFormat);

}  // namespace conversion
