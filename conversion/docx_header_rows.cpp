#include "conversion/docx_header_rows.h"

#include <minizip/unzip.h>
#include <minizip/zip.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "conversion/header_rows.h"
#include "text/file_io.h"

// The archive is read and written in memory through minizip (zlib's own zip code, which the
// program loads with zlib anyway): a heavier zip library would bring its encryption library into
// every start of the window program.

namespace conversion {
namespace {

constexpr std::string_view kBody = "word/document.xml";
// A body larger than this is no report of ours.
constexpr ZPOS64_T kLargestBody = ZPOS64_T{256} << 20;
// Any archive names a file "/": minizip only hands the name on to the callbacks below.
constexpr const char* kInMemory = "/";

// An archive's bytes with a read/write position, behind minizip's file callbacks.
struct MemoryFile {
    std::string bytes;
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

// Writes over what lies at the position and grows the file past its end, as a file does: the
// writer goes back to fill in sizes it learns only after an entry's data.
uLong Write(voidpf opaque, voidpf /*stream*/, const void* buffer, uLong size) {
    MemoryFile& file = FileOf(opaque);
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

zlib_filefunc64_def CallbacksFor(MemoryFile& file) {
    return {Open, Read, Write, Tell, Seek, Close, Error, &file};
}

struct ReaderCloser {
    void operator()(void* reader) const { unzClose(reader); }
};
struct WriterCloser {
    void operator()(void* writer) const { zipClose(writer, nullptr); }
};

// One entry of the archive read: its name, attributes and data, raw (as stored, compressed)
// or inflated.
struct Entry {
    std::string name;
    std::string extra;
    unz_file_info64 info{};
    std::string data;
    int method = 0;
    int level = 0;
};

std::optional<Entry> ReadCurrent(unzFile reader, bool raw) {
    Entry entry;
    if (unzGetCurrentFileInfo64(reader, &entry.info, nullptr, 0, nullptr, 0, nullptr, 0) !=
        UNZ_OK) {
        return std::nullopt;
    }
    const ZPOS64_T size = raw ? entry.info.compressed_size : entry.info.uncompressed_size;
    // An encrypted entry (flag bit 0) could not be written again as it was.
    if ((entry.info.flag & 1U) != 0 || size > kLargestBody) {
        return std::nullopt;
    }
    entry.name.resize(entry.info.size_filename);
    entry.extra.resize(entry.info.size_file_extra);
    if (unzGetCurrentFileInfo64(reader, &entry.info, entry.name.data(),
                                static_cast<uLong>(entry.name.size()), entry.extra.data(),
                                static_cast<uLong>(entry.extra.size()), nullptr, 0) != UNZ_OK ||
        unzOpenCurrentFile2(reader, &entry.method, &entry.level, raw ? 1 : 0) != UNZ_OK) {
        return std::nullopt;
    }
    entry.data.resize(static_cast<std::size_t>(size));
    const int read = size == 0 ? 0
                               : unzReadCurrentFile(reader, entry.data.data(),
                                                    static_cast<unsigned>(entry.data.size()));
    // Inflated data is checked against its CRC when the entry is closed.
    if (unzCloseCurrentFile(reader) != UNZ_OK || read < 0 || static_cast<ZPOS64_T>(read) != size) {
        return std::nullopt;
    }
    return entry;
}

// Writes entry again: raw entries keep their compressed bytes and CRC; a new body is deflated.
bool WriteEntry(zipFile writer, const Entry& entry, bool raw) {
    zip_fileinfo info{};
    info.dosDate = entry.info.dosDate;
    info.internal_fa = entry.info.internal_fa;
    info.external_fa = entry.info.external_fa;
    const int zip64 = entry.info.uncompressed_size >= 0xffffffffU ? 1 : 0;
    const auto extraSize = static_cast<uInt>(entry.extra.size());
    if (zipOpenNewFileInZip2_64(
            writer, entry.name.c_str(), &info, entry.extra.data(), extraSize, entry.extra.data(),
            extraSize, nullptr, raw ? entry.method : Z_DEFLATED,
            raw ? entry.level : Z_DEFAULT_COMPRESSION, raw ? 1 : 0, zip64) != ZIP_OK) {
        return false;
    }
    const bool written = entry.data.empty() ||
                         zipWriteInFileInZip(writer, entry.data.data(),
                                             static_cast<unsigned>(entry.data.size())) == ZIP_OK;
    const int closed =
        raw ? zipCloseFileInZipRaw64(writer, entry.info.uncompressed_size, entry.info.crc)
            : zipCloseFileInZip(writer);
    return written && closed == ZIP_OK;
}

// The archive in bytes with its body marked, built in memory; nullopt when anything fails.
std::optional<std::string> MarkedArchive(std::string bytes,
                                         const std::vector<std::size_t>& headerRows) {
    MemoryFile in{std::move(bytes), 0};
    MemoryFile out;
    zlib_filefunc64_def inCallbacks = CallbacksFor(in);
    zlib_filefunc64_def outCallbacks = CallbacksFor(out);
    const std::unique_ptr<void, ReaderCloser> reader(unzOpen2_64(kInMemory, &inCallbacks));
    std::unique_ptr<void, WriterCloser> writer(
        zipOpen2_64(kInMemory, APPEND_STATUS_CREATE, nullptr, &outCallbacks));
    if (!reader || !writer) {
        return std::nullopt;
    }
    bool bodyMarked = false;
    for (int at = unzGoToFirstFile(reader.get()); at != UNZ_END_OF_LIST_OF_FILE;
         at = unzGoToNextFile(reader.get())) {
        if (at != UNZ_OK) {
            return std::nullopt;
        }
        unz_file_info64 info;
        char name[256];
        if (unzGetCurrentFileInfo64(reader.get(), &info, name, sizeof name, nullptr, 0, nullptr,
                                    0) != UNZ_OK) {
            return std::nullopt;
        }
        const bool isBody = !bodyMarked && info.size_filename == kBody.size() &&
                            std::string_view(name, info.size_filename) == kBody;
        std::optional<Entry> entry = ReadCurrent(reader.get(), !isBody);
        if (entry && isBody) {
            std::optional<std::string> marked = MarkHeaderRows(entry->data, headerRows);
            if (!marked) {
                return std::nullopt;
            }
            entry->data = std::move(*marked);
            bodyMarked = true;
        }
        if (!entry || !WriteEntry(writer.get(), *entry, !isBody)) {
            return std::nullopt;
        }
    }
    if (!bodyMarked || zipClose(writer.release(), nullptr) != ZIP_OK) {
        return std::nullopt;
    }
    return std::move(out.bytes);
}

}  // namespace

bool MarkDocxHeaderRows(const std::filesystem::path& docx,
                        const std::vector<std::size_t>& headerRows) noexcept {
    try {
        const std::optional<std::string> marked =
            MarkedArchive(text::ReadFileBytes(docx), headerRows);
        if (!marked) {
            return false;
        }
        text::WriteFileSafely(docx, *marked);
        return true;
    } catch (...) {
        return false;
    }
}

}  // namespace conversion
