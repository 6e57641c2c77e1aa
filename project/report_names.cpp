#include "project/report_names.h"

#include <string>
#include <system_error>
#include <unordered_set>

#include "text/encoding.h"
#include "text/file_error.h"
#include "text/trim.h"

namespace project {

namespace {

// The longest stem in UTF-8 bytes: with " (9999)" and ".docx" a name stays within the 255 bytes
// a file name may have.
constexpr std::size_t kLongestUtf8Stem = 240;

void DropTrailingBlanksAndDots(std::string& stem) {
    while (!stem.empty() && (stem.back() == ' ' || stem.back() == '.')) {
        stem.pop_back();
    }
}

}  // namespace

std::string MemberFileStem(std::string_view oznaka) {
    constexpr std::string_view kForbidden = "/\\:*?\"<>|";
    std::string stem;
    for (const char c : oznaka) {
        const bool control = static_cast<unsigned char>(c) < 32 || c == 127;
        stem += (control || kForbidden.find(c) != std::string_view::npos) ? '_' : c;
    }
    const auto first = stem.find_first_not_of(" .");
    stem = first == std::string::npos ? std::string() : stem.substr(first);
    while (!stem.empty() && (stem.back() == ' ' || stem.back() == '.')) {
        stem.pop_back();
    }
    if (stem.size() > 100) {
        stem.resize(100);
        DropTrailingBlanksAndDots(stem);
    }
    // Windows-1250 letters are whole bytes here; one letter at a time goes until the UTF-8
    // form fits.
    while (text::Cp1250ToUtf8(stem).size() > kLongestUtf8Stem) {
        stem.pop_back();
        DropTrailingBlanksAndDots(stem);
    }
    return stem.empty() ? std::string("element") : text::Cp1250ToUtf8(stem);
}

std::vector<std::filesystem::path> MemberReportNames(const std::vector<std::string>& oznake,
                                                     const std::filesystem::path& folder,
                                                     std::string_view extension) {
    std::unordered_set<std::string> used;  // lower-cased names given so far
    std::vector<std::filesystem::path> names;
    names.reserve(oznake.size());
    for (const auto& oznaka : oznake) {
        const std::string stem = MemberFileStem(oznaka);
        std::string name = stem;
        for (int n = 2; !used.insert(text::LowerAscii(name)).second; ++n) {
            name = stem + " (" + std::to_string(n) + ")";
        }
        names.push_back(folder / (name + std::string(extension)));
    }
    return names;
}

std::optional<std::string> MakeReportFolder(const std::filesystem::path& folder) {
    std::error_code ec;
    if (std::filesystem::exists(folder, ec) && !std::filesystem::is_directory(folder, ec)) {
        return "Mapa za izvještaje nije mapa: " + folder.string();
    }
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        return "Mapa za izvještaje ne može se napraviti: " + folder.string() + " (" +
               text::CroatianReason(ec.value()) + ")";
    }
    return std::nullopt;
}

}  // namespace project
