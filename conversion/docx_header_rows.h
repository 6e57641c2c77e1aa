#pragma once

// A DOCX document written by the office suite, its table rows marked to repeat at the top of
// every page after the RTF it was converted from.

#include <cstddef>
#include <filesystem>
#include <vector>

namespace conversion {

// Marks the first headerRows[i] rows of the i-th table of docx's body (MarkHeaderRows) and
// writes the document again, whole or not at all (text::WriteFileSafely); its other parts keep
// their bytes. True when the document now holds the marks; false, the file unchanged, when it
// is not a readable DOCX, its tables do not match headerRows, or it cannot be written. Never
// throws.
bool MarkDocxHeaderRows(const std::filesystem::path& docx,
                        const std::vector<std::size_t>& headerRows) noexcept;

}  // namespace conversion
