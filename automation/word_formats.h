#pragma once

#include <cstdint>

namespace automation {

// The save formats of Word's SaveAs that the office server writes (Word's own numbers): DOCX,
// Word 97-2003 DOC and PDF.
inline constexpr std::int32_t kSaveFormatDocx = 12;
inline constexpr std::int32_t kSaveFormatDoc = 0;
inline constexpr std::int32_t kSaveFormatPdf = 17;

}  // namespace automation
