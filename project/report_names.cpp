/*
 * Turns member names into report file names and manages those files on disk. MemberFileStem makes
 * a stem from a name. MemberReportNames numbers repeated stems, and PlanMemberReportNames also
 * skips names already on disk unless it is replacing. ClaimReportName creates each planned file
 * exclusively as its report is written, and RemoveUnusedClaims deletes claims that stayed empty.
 */
#include "project/report_names.h"

#include <string>
#include <system_error>
#include <unordered_set>

#include "text/encoding.h"
#include "text/file_error.h"
#include "text/free_file.h"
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

// Whether a byte continues a UTF-8 letter begun before it.
bool IsContinuation(char c) {
    // A continuation byte has 10 in its top two bits, so 0x80 to 0xBF match, while ASCII and lead
    // bytes do not.
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

}  // namespace

std::string MemberFileStem(std::string_view oznaka) {
    constexpr std::string_view kForbidden = "/\\:*?\"<>|";
    std::string stem;
    for (const char c : oznaka) {
        // Bytes of 128 and above pass through, so multi-byte letters are kept whole.
        const bool control = static_cast<unsigned char>(c) < 32 || c == 127;
        stem += (control || kForbidden.find(c) != std::string_view::npos) ? '_' : c;
    }
    const auto first = stem.find_first_not_of(" .");
    stem = first == std::string::npos ? std::string() : stem.substr(first);
    DropTrailingBlanksAndDots(stem);
    // At most 100 letters and kLongestUtf8Stem bytes: cut where a whole letter ends.
    std::size_t letters = 0;
    std::size_t cut = 0;
    // i runs up to size inclusive so that the end counts as a letter boundary. As an example, 100
    // three-byte letters (300 bytes) reach i = 240 after 80 letters; the next boundary, 243, is
    // past the limit, so 80 letters stay. With 150 ASCII letters the loop stops at the 100-letter
    // limit instead.
    for (std::size_t i = 0; i <= stem.size(); ++i) {
        if (i < stem.size() && IsContinuation(stem[i])) {
            continue;
        }
        if (i > kLongestUtf8Stem) {
            break;
        }
        cut = i;  // the letters before i are whole
        if (i == stem.size() || letters == 100) {
            break;
        }
        ++letters;
    }
    stem.resize(cut);
    // The cut can leave a blank or a dot at the new end.
    DropTrailingBlanksAndDots(stem);
    return stem.empty() ? std::string("element") : stem;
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
        // Names are compared lower-cased in ASCII, and each numbered name is tested as well.
        // Members "Zid", "Zid (2)", "Zid" therefore get "Zid", "Zid (2)", "Zid (3)".
        for (int n = 2; !used.insert(text::LowerAscii(name)).second; ++n) {
            name = stem + " (" + std::to_string(n) + ")";
        }
        names.push_back(folder / (name + std::string(extension)));
    }
    return names;
}

std::vector<std::filesystem::path> PlanMemberReportNames(const std::vector<std::string>& oznake,
                                                         const std::filesystem::path& folder,
                                                         std::string_view extension, bool replace) {
    if (replace) {
        return MemberReportNames(oznake, folder, extension);
    }
    std::unordered_set<std::string> used;  // lower-cased names given so far
    std::vector<std::filesystem::path> names;
    names.reserve(oznake.size());
    for (const auto& oznaka : oznake) {
        const std::filesystem::path stem = folder / MemberFileStem(oznaka);
        for (int n = 1;; ++n) {
            std::filesystem::path name = text::SeriesName(stem, extension, n);
            std::error_code ec;
            // The name enters used before the disk is looked at, so a name found on disk stays
            // recorded and later members skip it. symlink_status does not follow links, so a
            // dangling link counts as taken; only not_found lets the name be given.
            if (used.insert(text::LowerAscii(name.filename().string())).second &&
                std::filesystem::symlink_status(name, ec).type() ==
                    std::filesystem::file_type::not_found) {
                names.push_back(std::move(name));
                break;
            }
        }
    }
    return names;
}

std::filesystem::path ClaimReportName(const std::filesystem::path& planned) {
    if (text::CreateNewFile(planned)) {
        return planned;
    }
    // The name was taken in the meantime. For "Zid (2).rtf" the stem "Zid (2)" and ".rtf" go to
    // CreateFreeFile.
    std::filesystem::path stem = planned;
    stem.replace_extension();
    return text::CreateFreeFile(stem, planned.extension().string());
}

void RemoveUnusedClaims(const std::vector<std::filesystem::path>& names) {
    for (const auto& name : names) {
        std::error_code ec;
        // Not following links means that a link's target is never removed. The size must read as
        // zero with no error, and a failed removal is ignored.
        if (std::filesystem::is_regular_file(std::filesystem::symlink_status(name, ec)) &&
            std::filesystem::file_size(name, ec) == 0 && !ec) {
            std::filesystem::remove(name, ec);
        }
    }
}

std::optional<std::string> MakeReportFolder(const std::filesystem::path& folder) {
    std::error_code ec;
    // A failed look-up makes exists false, which leaves the case to create_directories; its error
    // gives the second message.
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
