#include "ifc/ifc_zip.h"

#include <minizip/unzip.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "ifc/ifc_error.h"

namespace ifc {
namespace {

// The largest model unpacked: beyond this the archive is no model of a building.
constexpr ZPOS64_T kLargestModel = ZPOS64_T{1} << 30;
// minizip only hands this name on to the callbacks below.
constexpr const char* kInMemory = "/";

struct MemoryFile {
    std::string_view bytes;
    std::size_t position = 0;
};

MemoryFile& FileOf(voidpf opaque) {
    return *static_cast<MemoryFile*>(opaque);
}

voidpf Open(voidpf opaque, const void* /*name*/, int /*mode*/) {
    return opaque;
}

uLong Read(voidpf opaque, voidpf /*stream*/, void* buffer, uLong size) {
    MemoryFile& file = FileOf(opaque);
    const std::size_t count =
        std::min<std::size_t>(size, file.bytes.size() - std::min(file.position, file.bytes.size()));
    std::memcpy(buffer, file.bytes.data() + file.position, count);
    file.position += count;
    return static_cast<uLong>(count);
}

uLong Write(voidpf /*opaque*/, voidpf /*stream*/, const void* /*buffer*/, uLong /*size*/) {
    return 0;
}

ZPOS64_T Tell(voidpf opaque, voidpf /*stream*/) {
    return FileOf(opaque).position;
}

long Seek(voidpf opaque, voidpf /*stream*/, ZPOS64_T offset, int origin) {
    MemoryFile& file = FileOf(opaque);
    ZPOS64_T base = 0;
    if (origin == ZLIB_FILEFUNC_SEEK_CUR) {
        base = file.position;
    } else if (origin == ZLIB_FILEFUNC_SEEK_END) {
        base = file.bytes.size();
    }
    if (offset > file.bytes.size() || base > file.bytes.size() - offset) {
        return -1;
    }
    file.position = static_cast<std::size_t>(base + offset);
    return 0;
}

int Close(voidpf /*opaque*/, voidpf /*stream*/) {
    return 0;
}
int Error(voidpf /*opaque*/, voidpf /*stream*/) {
    return 0;
}

struct ReaderCloser {
    void operator()(void* reader) const { unzClose(reader); }
};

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
    MemoryFile file{archive, 0};
    zlib_filefunc64_def callbacks{Open, Read, Write, Tell, Seek, Close, Error, &file};
    const std::unique_ptr<void, ReaderCloser> reader(unzOpen2_64(kInMemory, &callbacks));
    if (!reader) {
        Unreadable();
    }
    bool sawXml = false;
    for (int at = unzGoToFirstFile(reader.get()); at == UNZ_OK;
         at = unzGoToNextFile(reader.get())) {
        unz_file_info64 info{};
        char name[1024] = {};
        if (unzGetCurrentFileInfo64(reader.get(), &info, name, sizeof name - 1, nullptr, 0, nullptr,
                                    0) != UNZ_OK) {
            Unreadable();
        }
        if (EndsWith(name, ".ifcxml") || EndsWith(name, ".xml")) {
            sawXml = true;
        }
        if (!EndsWith(name, ".ifc")) {
            continue;
        }
        if (info.uncompressed_size > kLargestModel) {
            throw IfcError("Model u arhivi ifcZIP je prevelik (više od 1 GB).", 0);
        }
        std::string bytes(static_cast<std::size_t>(info.uncompressed_size), '\0');
        if (unzOpenCurrentFile(reader.get()) != UNZ_OK) {
            Unreadable();
        }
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
