#include "text/memory_zip.h"

#include <algorithm>
#include <cstring>

namespace text {
namespace {

MemoryZipFile& FileOf(voidpf opaque) {
    return *static_cast<MemoryZipFile*>(opaque);
}

voidpf Open(voidpf opaque, const void* /*name*/, int /*mode*/) {
    return opaque;
}

uLong Read(voidpf opaque, voidpf /*stream*/, void* buffer, uLong size) {
    MemoryZipFile& file = FileOf(opaque);
    const std::size_t count =
        std::min<std::size_t>(size, file.bytes.size() - std::min(file.position, file.bytes.size()));
    std::memcpy(buffer, file.bytes.data() + file.position, count);
    file.position += count;
    return static_cast<uLong>(count);
}

// Writes over what lies at the position and grows the file past its end, as a file does: the
// writer goes back to fill in sizes it learns only after an entry's data.
uLong Write(voidpf opaque, voidpf /*stream*/, const void* buffer, uLong size) {
    MemoryZipFile& file = FileOf(opaque);
    if (file.position + size > file.bytes.size()) {
        file.bytes.resize(file.position + size);
    }
    std::memcpy(file.bytes.data() + file.position, buffer, size);
    file.position += size;
    return size;
}

ZPOS64_T Tell(voidpf opaque, voidpf /*stream*/) {
    return FileOf(opaque).position;
}

long Seek(voidpf opaque, voidpf /*stream*/, ZPOS64_T offset, int origin) {
    MemoryZipFile& file = FileOf(opaque);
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

}  // namespace

zlib_filefunc64_def MemoryZipCallbacks(MemoryZipFile& file) {
    return {Open, Read, Write, Tell, Seek, Close, Error, &file};
}

}  // namespace text
