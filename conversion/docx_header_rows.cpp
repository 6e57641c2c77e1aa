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
#include "text/memory_zip.h"

// The archive is read and written in memory through minizip (zlib's own zip code, which the
// program loads with zlib anyway): a heavier zip library would bring its encryption library into
// every start of the window program.

namespace conversion {
namespace {

constexpr std::string_view kBody = "word/document.xml";
// A body larger than this is no report of ours.
constexpr ZPOS64_T kLargestBody = ZPOS64_T{256} << 20;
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
    text::MemoryZipFile in{std::move(bytes), 0};
    text::MemoryZipFile out;
    zlib_filefunc64_def inCallbacks = text::MemoryZipCallbacks(in);
    zlib_filefunc64_def outCallbacks = text::MemoryZipCallbacks(out);
    const std::unique_ptr<void, ReaderCloser> reader(
        unzOpen2_64(text::kMemoryZipName, &inCallbacks));
    std::unique_ptr<void, WriterCloser> writer(
        zipOpen2_64(text::kMemoryZipName, APPEND_STATUS_CREATE, nullptr, &outCallbacks));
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
