/*
 * Turns an IFC model's concrete elements into member-table rows, writes them as CSV or an .xlsx
 * workbook, and summarises what the import kept and left out. In the other direction, it pairs
 * project.members with results by index to plan cover updates keyed by each member's ifc_guid
 * cell. It also sets a calculated member against the cover and concrete class its model row
 * states. IfcMemberRows feeds WriteIfcTable, and IfcComparison joins ModelledCoverShortfall and
 * StrengthReductionOffer.
 */
#include "project/ifc_members.h"

#include <xlsxwriter.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <map>
#include <system_error>

#include "calc/governing.h"
#include "project/csv.h"
#include "text/encoding.h"
#include "text/file_error.h"
#include "text/file_io.h"
#include "text/free_file.h"
#include "text/trim.h"

namespace project {

namespace {

std::string Millimetres(const std::optional<double>& mm) {
    if (!mm) {
        return {};
    }
    // Rounds to one decimal before to_chars, whose shortest form drops a zero fraction: 25.04
    // gives "25", 12.46 gives "12.5". A conversion error leaves the cell empty.
    const double rounded = std::round(*mm * 10) / 10;
    char buffer[32];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, rounded);
    return ec == std::errc() ? std::string(buffer, end) : std::string();
}

bool IsWorkbookName(const std::filesystem::path& file) {
    return text::LowerAscii(file.extension().string()) == ".xlsx";
}

void WriteWorkbook(const std::vector<std::vector<std::string>>& rows,
                   const std::filesystem::path& file) {
    // libxlsxwriter writes into a fresh temporary file whose bytes then reach the target through
    // WriteFileSafely; Remove deletes the temporary on every exit, throws included.
    const std::filesystem::path temporary =
        text::CreateFreeFile(std::filesystem::temp_directory_path() / "valdorin-ifc", ".xlsx");
    struct Remove {
        std::filesystem::path path;
        ~Remove() {
            std::error_code ec;
            std::filesystem::remove(path, ec);
        }
    } remove{temporary};
    lxw_workbook* book = workbook_new(temporary.c_str());
    if (book == nullptr) {
        throw text::FileError(text::FileError::Operation::Write, file, ENOMEM);
    }
    lxw_worksheet* sheet = workbook_add_worksheet(book, "Elementi");
    lxw_format* bold = workbook_add_format(book);
    format_set_bold(bold);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        for (std::size_t c = 0; c < rows[r].size(); ++c) {
            // Empty cells are skipped so they stay blank, and row 0, the header, gets the bold
            // format.
            if (!rows[r][c].empty()) {
                worksheet_write_string(sheet, static_cast<lxw_row_t>(r), static_cast<lxw_col_t>(c),
                                       rows[r][c].c_str(), r == 0 ? bold : nullptr);
            }
        }
    }
    // Freezes the first row so the header stays in view when scrolling.
    worksheet_freeze_panes(sheet, 1, 0);
    if (workbook_close(book) != LXW_NO_ERROR) {
        // Falls back to EIO when errno was left at zero.
        throw text::FileError(text::FileError::Operation::Write, file, errno != 0 ? errno : EIO);
    }
    text::WriteFileSafely(file, text::ReadFileBytes(temporary));
}

}  // namespace

std::vector<std::string> IfcTableHeader() {
    return {kColumnOznaka,  "ifc_guid",      "ifc_tip",     "kat",
            kColumnRazredi, kColumnPromjer,  kColumnSpone,  "beton",
            kColumnAgregat, kColumnKontrola, "modelirani_c"};
}

std::vector<std::vector<std::string>> IfcMemberRows(const ifc::ConcreteElements& model) {
    std::vector<std::vector<std::string>> rows{IfcTableHeader()};
    for (const ifc::ConcreteElement& e : model.elements) {
        // Prefers the cover at the main bars and falls back to the general cover; with neither,
        // modelirani_c stays empty.
        const std::optional<double> modelled =
            e.coverAtMainBarsMm ? e.coverAtMainBarsMm : e.coverMm;
        // An unnamed element is labelled by its type and GlobalId, e.g. "IfcBeam" followed by a
        // space and the id.
        rows.push_back({e.name.empty() ? e.ifcType + " " + e.globalId : e.name, e.globalId,
                        e.ifcType, e.storey, e.exposureClass, Millimetres(e.mainBarMm),
                        Millimetres(e.linkBarMm), e.strengthClass, Millimetres(e.aggregateMm),
                        e.precast ? "da" : "", Millimetres(modelled)});
    }
    return rows;
}

std::string FormatIfcTableCsv(const std::vector<std::vector<std::string>>& rows) {
    // Starts with the UTF-8 byte-order mark so the cells are read as UTF-8.
    std::string out = "\xEF\xBB\xBF";
    for (const std::vector<std::string>& row : rows) {
        for (std::size_t c = 0; c < row.size(); ++c) {
            if (c > 0) {
                out += ';';
            }
            out += csv::FormatField(row[c], ';');
        }
        out += "\r\n";
    }
    return out;
}

void WriteIfcTable(const std::vector<std::vector<std::string>>& rows,
                   const std::filesystem::path& file) {
    if (IsWorkbookName(file)) {
        WriteWorkbook(rows, file);
    } else {
        text::WriteFileSafely(file, FormatIfcTableCsv(rows));
    }
}

std::string IfcImportSummary(const ifc::ConcreteElements& model) {
    // std::map orders the types by name, so five elements give "...: 5 (IfcBeam 2, IfcWall 3).".
    // With no elements the line ends in "." without brackets.
    std::map<std::string, int> byType;
    for (const ifc::ConcreteElement& e : model.elements) {
        ++byType[e.ifcType];
    }
    std::string text = "Betonskih elemenata u modelu: " + std::to_string(model.elements.size());
    for (auto it = byType.begin(); it != byType.end(); ++it) {
        text += (it == byType.begin() ? " (" : ", ") + it->first + " " + std::to_string(it->second);
    }
    text += byType.empty() ? ".\n" : ").\n";
    for (const ifc::LeftOutElement& e : model.leftOut) {
        text += "Izostavljen " + e.ifcType + (e.name.empty() ? "" : " „" + e.name + "”") + " (" +
                e.globalId + "): " + e.reason + ".\n";
    }
    return text;
}

ifc::CoverUpdate CoverUpdateFor(const std::string& globalId, const std::string& exposureUtf8,
                                const MemberResult& result) {
    ifc::CoverUpdate update;
    update.globalId = globalId;
    const TRezultatProracuna& r = result.record;
    update.coverAtMainBarsMm = r.Cnom;
    // With links, the links' c_nom becomes both coverAtLinksMm and the drawing's cover. Without
    // links, coverAtLinksMm stays unset and the cover is c_nom.
    if (r.PromjerSpone > 0) {
        update.coverAtLinksMm = r.CnomSpone;
        update.coverMm = r.CnomSpone;
    } else {
        update.coverMm = r.Cnom;
    }
    update.exposureClass = text::TrimControl(exposureUtf8);
    return update;
}

IfcCoverPlan PlanIfcCovers(const Project& project, const std::vector<MemberResult>& results) {
    IfcCoverPlan plan;
    // Stops at the shorter of members and results, so index i always ties a result to its own
    // member. Failure is checked first, so a failed member without a guid is reported as not
    // calculated.
    for (std::size_t i = 0; i < project.members.size() && i < results.size(); ++i) {
        const Member& member = project.members[i];
        const std::string* guid = ExtraCell(project, member, "ifc_guid");
        const std::string id = guid != nullptr ? text::TrimControl(*guid) : std::string();
        if (!results[i].ok) {
            plan.leftOut.emplace_back(i, "nije izračunat");
        } else if (id.empty()) {
            plan.leftOut.emplace_back(i, "nema ifc_guid");
        } else {
            plan.updates.push_back(CoverUpdateFor(id, member.razredi, results[i]));
        }
    }
    return plan;
}

bool HasIfcComparison(const Project& project) {
    for (const std::string& column : project.extraColumns) {
        // Only the presence of these column names decides whether the comparison column is shown.
        if (column == "modelirani_c" || column == "beton") {
            return true;
        }
    }
    return false;
}

std::string ModelledCoverShortfall(const Project& project, const Member& member,
                                   const MemberResult& result) {
    if (!result.ok) {
        return {};
    }
    const std::string* modelled = ExtraCell(project, member, "modelirani_c");
    const std::string shown = modelled != nullptr ? text::TrimControl(*modelled) : std::string();
    std::string digits = shown;
    // Accepts a decimal comma, so "32,5" parses as 32.5. The whole cell must be a number, so "35
    // mm" or an empty cell gives no finding, and a cover equal to c_nom is no shortfall.
    std::replace(digits.begin(), digits.end(), ',', '.');
    double mm = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), mm);
    if (!digits.empty() && ec == std::errc() && end == digits.data() + digits.size() &&
        mm < result.record.Cnom) {
        // The cell is echoed as written: "35" against c_nom 45 gives "modelirano 35 mm < c_nom 45
        // mm".
        return "modelirano " + shown + " mm < c_nom " + std::to_string(result.record.Cnom) + " mm";
    }
    return {};
}

std::string StrengthReductionOffer(const Project& project, const Member& member,
                                   const MemberResult& result) {
    if (!result.ok) {
        return {};
    }
    const std::string* beton = ExtraCell(project, member, "beton");
    const std::string concrete = beton != nullptr ? text::TrimControl(*beton) : std::string();
    // The offer needs three things: the member did not already use the reduction, its class's
    // strength is positive, and the model's concrete reaches that strength.
    const int needed = calc::CylinderStrength(result.record.RazredCvrstoce);
    if (!result.record.SmanjenjeRazreda && needed > 0 &&
        calc::CylinderStrength(concrete) >= needed) {
        // RazredCvrstoce is Windows-1250 and is converted, while the beton cell is already UTF-8
        // and used as it stands.
        return "beton " + concrete +
               " dopušta smanjenje (>= " + text::Cp1250ToUtf8(result.record.RazredCvrstoce) + ")";
    }
    return {};
}

std::string IfcComparison(const Project& project, const Member& member,
                          const MemberResult& result) {
    const std::string shortfall = ModelledCoverShortfall(project, member, result);
    const std::string offer = StrengthReductionOffer(project, member, result);
    // The "; " separator appears only when both findings are non-empty.
    return shortfall + (shortfall.empty() || offer.empty() ? "" : "; ") + offer;
}

}  // namespace project
