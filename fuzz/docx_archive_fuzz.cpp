// A DOCX's header rows marked on arbitrary bytes taken for the archive: the archive reader and
// writer must neither crash nor read or write outside their buffers, and a document that cannot
// be marked is left byte for byte as it was.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "conversion/docx_header_rows.h"

namespace {

std::string Bytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::filesystem::path docx = [] {
        std::string folder = (std::filesystem::temp_directory_path() / "vs-docx-fuzz-XXXXXX");
        if (::mkdtemp(folder.data()) == nullptr) {
            std::abort();
        }
        return std::filesystem::path(folder) / "d.docx";
    }();
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::ofstream(docx, std::ios::binary | std::ios::trunc)
        .write(input.data(), static_cast<std::streamsize>(size));
    if (!conversion::MarkDocxHeaderRows(docx, {1, 0}) && Bytes(docx) != input) {
        std::abort();
    }
    return 0;
}
