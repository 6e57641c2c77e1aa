/*
 * Pulls the IFC model out of an ifcZIP archive held in memory. minizip reads the archive through
 * callbacks over a memory-backed file, and a unique_ptr deleter closes the reader on every path,
 * including each throw. Entries are walked in archive order, and the first one whose name ends in
 * ".ifc" is returned.
 */
#include "ifc/ifc_zip.h"

#include <minizip/unzip.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "ifc/ifc_error.h"
#include "text/memory_zip.h"

namespace ifc {
namespace {

// The largest model unpacked: beyond this the archive is no model of a building.
constexpr ZPOS64_T kLargestModel = ZPOS64_T{1} << 30;
// Deleter for the unique_ptr that owns the minizip handle, so unzClose runs even when IfcError
// leaves the function.
struct ReaderCloser {
    void operator()(void* reader) const { unzClose(reader); }
};

// Lowercases ASCII letters only, on a copy, so "MODEL.IFC" matches ".ifc"; other bytes are
// compared as they are.
bool EndsWith(std::string name, std::string_view suffix) {
    std::transform(name.begin(), name.end(), name.begin(), [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    });
    return name.ends_with(suffix);
}

[[noreturn]] void Unreadable() {
    throw IfcError("Arhiva ifcZIP se ne može pročitati (oštećena ili nije zip).", 0);
}

}  // namespace

bool LooksLikeZip(std::string_view bytes) {
    return bytes.starts_with(std::string_view("PK\3\4", 4));
}

std::string ReadIfcFromZip(std::string_view archive) {
    text::MemoryZipFile file{std::string(archive), 0};
    zlib_filefunc64_def callbacks = text::MemoryZipCallbacks(file);
    const std::unique_ptr<void, ReaderCloser> reader(unzOpen2_64(text::kMemoryZipName, &callbacks));
    if (!reader) {
        Unreadable();
    }
    bool sawXml = false;
    // The loop ends on the first .ifc entry; it also ends when unzGoToNextFile returns anything
    // but UNZ_OK, including the end of the list.
    for (int at = unzGoToFirstFile(reader.get()); at == UNZ_OK;
         at = unzGoToNextFile(reader.get())) {
        unz_file_info64 info{};
        // The buffer is zeroed and minizip is given one byte less, so the name stays terminated
        // even when it is truncated.
        char name[1024] = {};
        if (unzGetCurrentFileInfo64(reader.get(), &info, name, sizeof name - 1, nullptr, 0, nullptr,
                                    0) != UNZ_OK) {
            Unreadable();
        }
        // XML entries are only remembered so that the error can say the archive holds ifcXML.
        if (EndsWith(name, ".ifcxml") || EndsWith(name, ".xml")) {
            sawXml = true;
        }
        if (!EndsWith(name, ".ifc")) {
            continue;
        }
        // The size is the one the entry's header claims, and it is checked before the string is
        // allocated.
        if (info.uncompressed_size > kLargestModel) {
            throw IfcError("Model u arhivi ifcZIP je prevelik (više od 1 GB).", 0);
        }
        std::string bytes(static_cast<std::size_t>(info.uncompressed_size), '\0');
        if (unzOpenCurrentFile(reader.get()) != UNZ_OK) {
            Unreadable();
        }
        // An empty entry is not read; otherwise the bytes read must equal the claimed size, or the
        // archive counts as unreadable.
        const int read = bytes.empty() ? 0
                                       : unzReadCurrentFile(reader.get(), bytes.data(),
                                                            static_cast<unsigned>(bytes.size()));
        if (unzCloseCurrentFile(reader.get()) != UNZ_OK || read < 0 ||
            static_cast<std::size_t>(read) != bytes.size()) {
            Unreadable();
        }
        return bytes;
    }
    if (sawXml) {
        throw IfcError(
            "Arhiva ifcZIP nosi ifcXML; čita se IFC model u obliku STEP (.ifc) ili ifcZIP s njim.",
            0);
    }
    throw IfcError("U arhivi ifcZIP nema IFC modela (datoteke .ifc).", 0);
}

}  // namespace ifc
