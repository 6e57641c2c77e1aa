#include "conversion/docx_header_rows.h"

#include <zip.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "conversion/header_rows.h"
#include "text/file_io.h"

namespace conversion {
namespace {

constexpr const char* kBody = "word/document.xml";
// A body larger than this is no report of ours.
constexpr zip_uint64_t kLargestBody = zip_uint64_t{256} << 20;

struct ArchiveCloser {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
using Archive = std::unique_ptr<zip_t, ArchiveCloser>;

struct SourceFreer {
    void operator()(zip_source_t* source) const { zip_source_free(source); }
};
using Source = std::unique_ptr<zip_source_t, SourceFreer>;

struct EntryCloser {
    void operator()(zip_file_t* entry) const { zip_fclose(entry); }
};

std::optional<std::string> ReadEntry(zip_t* archive, zip_int64_t index) {
    zip_stat_t stat;
    if (zip_stat_index(archive, static_cast<zip_uint64_t>(index), 0, &stat) != 0 ||
        (stat.valid & ZIP_STAT_SIZE) == 0 || stat.size > kLargestBody) {
        return std::nullopt;
    }
    const std::unique_ptr<zip_file_t, EntryCloser> entry(
        zip_fopen_index(archive, static_cast<zip_uint64_t>(index), 0));
    std::string bytes(stat.size, '\0');
    if (!entry ||
        zip_fread(entry.get(), bytes.data(), stat.size) != static_cast<zip_int64_t>(stat.size)) {
        return std::nullopt;
    }
    return bytes;
}

// The whole archive that source now holds (after zip_close wrote it there).
std::optional<std::string> ReadSource(zip_source_t* source) {
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_source_stat(source, &stat) != 0 || (stat.valid & ZIP_STAT_SIZE) == 0 ||
        zip_source_open(source) != 0) {
        return std::nullopt;
    }
    std::string bytes(stat.size, '\0');
    const zip_int64_t read = zip_source_read(source, bytes.data(), stat.size);
    zip_source_close(source);
    if (read != static_cast<zip_int64_t>(stat.size)) {
        return std::nullopt;
    }
    return bytes;
}

// The archive in bytes with its body marked, built in memory; nullopt when anything fails.
std::optional<std::string> MarkedArchive(const std::string& bytes,
                                         const std::vector<std::size_t>& headerRows) {
    zip_error_t error;
    zip_error_init(&error);
    const Source source(zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error));
    zip_error_fini(&error);
    if (!source) {
        return std::nullopt;
    }
    // The archive takes a reference of its own: source must outlive zip_close.
    zip_source_keep(source.get());
    Archive archive(zip_open_from_source(source.get(), 0, nullptr));
    if (!archive) {
        zip_source_free(source.get());
        return std::nullopt;
    }
    const zip_int64_t index = zip_name_locate(archive.get(), kBody, 0);
    const std::optional<std::string> body =
        index < 0 ? std::nullopt : ReadEntry(archive.get(), index);
    const std::optional<std::string> marked =
        body ? MarkHeaderRows(*body, headerRows) : std::nullopt;
    if (!marked) {
        return std::nullopt;
    }
    zip_source_t* replacement = zip_source_buffer(archive.get(), marked->data(), marked->size(), 0);
    if (replacement == nullptr ||
        zip_file_replace(archive.get(), static_cast<zip_uint64_t>(index), replacement, 0) != 0) {
        zip_source_free(replacement);
        return std::nullopt;
    }
    if (zip_close(archive.get()) != 0) {
        return std::nullopt;
    }
    archive.release();  // zip_close freed it
    return ReadSource(source.get());
}

}  // namespace

bool MarkDocxHeaderRows(const std::filesystem::path& docx,
                        const std::vector<std::size_t>& headerRows) noexcept {
    try {
        const std::string bytes = text::ReadFileBytes(docx);
        const std::optional<std::string> marked = MarkedArchive(bytes, headerRows);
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
