// Workbook bytes (seeds: the test workbooks, .xlsx and .ods) parsed by liborcus in the fuzzer's
// own process, so that the parse is covered and a fault inside it shows: the checks and the
// parse either give the first sheet's grid or a WorkbookError, never anything else.
//
// One fault of liborcus 0.17 is known and left to the programs' child process: in an .ods
// content.xml, row or column properties inside a style of another family (a null pointer or a
// failed assertion in the library). Such .ods inputs are skipped, and only those.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <orcus/orcus_ods.hpp>
#include <orcus/zip_archive.hpp>
#include <orcus/zip_archive_stream.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "project/workbook_parse.h"

namespace {

// The name after the prefix ("table:table-row" gives "table-row").
std::string_view LocalName(std::string_view name) {
    const std::size_t colon = name.find(':');
    return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

// One start tag: its local name and its attributes by local name (values as written).
struct Tag {
    std::string_view name;
    std::vector<std::pair<std::string_view, std::string_view>> attributes;

    std::string_view Attribute(std::string_view local) const {
        for (const auto& [key, value] : attributes) {
            if (LocalName(key) == local) {
                return value;
            }
        }
        return {};
    }
};

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// The tag between '<' and '>' (text without either), read loosely: enough to find names.
Tag ReadTag(std::string_view text) {
    Tag tag;
    std::size_t at = 0;
    while (at < text.size() && !IsSpace(text[at]) && text[at] != '/') {
        ++at;
    }
    tag.name = LocalName(text.substr(0, at));
    while (at < text.size()) {
        const std::size_t eq = text.find('=', at);
        if (eq == std::string_view::npos || eq + 1 >= text.size()) {
            break;
        }
        std::size_t keyStart = at;
        while (keyStart < eq && IsSpace(text[keyStart])) {
            ++keyStart;
        }
        std::size_t keyEnd = eq;
        while (keyEnd > keyStart && IsSpace(text[keyEnd - 1])) {
            --keyEnd;
        }
        std::size_t open = eq + 1;
        while (open < text.size() && IsSpace(text[open])) {
            ++open;
        }
        if (open >= text.size() || (text[open] != '"' && text[open] != '\'')) {
            break;
        }
        const std::size_t close = text.find(text[open], open + 1);
        if (close == std::string_view::npos) {
            break;
        }
        tag.attributes.emplace_back(text.substr(keyStart, keyEnd - keyStart),
                                    text.substr(open + 1, close - open - 1));
        at = close + 1;
    }
    return tag;
}

// Whether a style of content.xml holds the properties of another family than its own: row
// properties in a style that is no row style (the known fault: a null pointer or a failed
// assertion in liborcus 0.17), or column properties in one that is no column style (its twin,
// found by this fuzzer: a failed assertion).
bool PropertiesOfAnotherFamily(std::string_view xml) {
    std::string_view family;
    for (std::size_t at = xml.find('<'); at != std::string_view::npos; at = xml.find('<', at)) {
        const std::size_t end = xml.find('>', at);
        if (end == std::string_view::npos) {
            break;
        }
        const Tag tag = ReadTag(xml.substr(at + 1, end - at - 1));
        if (tag.name == "style") {
            family = tag.Attribute("family");
        } else if ((tag.name == "table-row-properties" && family != "table-row") ||
                   (tag.name == "table-column-properties" && family != "table-column")) {
            return true;
        }
        at = end;
    }
    return false;
}

// Whether the bytes are an .ods workbook with the known fault of the library.
bool KnownLibraryFault(const std::uint8_t* data, std::size_t size) {
    try {
        if (!orcus::orcus_ods::detect(data, size)) {
            return false;
        }
        orcus::zip_archive_stream_blob stream(data, size);
        orcus::zip_archive archive(&stream);
        archive.load();
        std::vector<unsigned char> content;
        if (!archive.read_file_entry("content.xml", content)) {
            return false;
        }
        return PropertiesOfAnotherFamily(
            std::string_view(reinterpret_cast<const char*>(content.data()), content.size()));
    } catch (const std::exception&) {
        return false;  // the parse meets the same damage and must report it
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    try {
        project::CheckWorkbookBytes(bytes);
        if (KnownLibraryFault(data, size)) {
            return -1;  // kept out of the corpus
        }
        const project::WorkbookGrid grid = project::ParseWorkbook(bytes);
        (void)grid;
    } catch (const project::WorkbookError&) {
    }
    return 0;
}
