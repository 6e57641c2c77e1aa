#pragma once

// A building's members from its IFC model: one table row per concrete element, and the covers
// calculated for the members to be written back into the model.

#include <filesystem>
#include <string>
#include <vector>

#include "ifc/concrete_elements.h"
#include "ifc/patch.h"
#include "project/member.h"

namespace project {

// The columns of a member table read from a model, in their written order: the member table's
// own (oznaka, razredi, promjer, spone, agregat, kontrola) and, as information that is no input
// of the calculation, ifc_guid, ifc_tip, kat (storey), beton (strength class) and modelirani_c
// (the cover the model states, mm).
std::vector<std::string> IfcTableHeader();

// One row per concrete element, cells in UTF-8 under IfcTableHeader(): oznaka is its Name (its
// type and GlobalId when unnamed), razredi its ExposureClass, promjer and spone the largest main
// and link bar found with it, agregat the aggregate size, kontrola "da" for a precast element,
// modelirani_c the cover to the main bars (else the cover) it states; lengths in whole mm where
// whole, else with a decimal point; empty where the model says nothing.
std::vector<std::vector<std::string>> IfcMemberRows(const ifc::ConcreteElements& model);

// The table as CSV: UTF-8 with a byte-order mark, ";" between cells, CR LF line ends.
std::string FormatIfcTableCsv(const std::vector<std::vector<std::string>>& rows);

// Writes the table: an .xlsx workbook (one sheet, header in bold) for such a name, else CSV;
// whole or not at all. Throws text::FileError (Croatian) when it cannot be written.
void WriteIfcTable(const std::vector<std::vector<std::string>>& rows,
                   const std::filesystem::path& file);

// What the import found, Croatian lines (UTF-8): the elements by type, then each element left
// out with its reason.
std::string IfcImportSummary(const ifc::ConcreteElements& model);

// The covers a calculated member gives its element: c_nom to the main bars, the cover to the
// links and as the drawing's cover the links' c_nom when the member has links (else c_nom), and
// `exposureUtf8` (the member's razredi as the table gives them) as ExposureClass.
ifc::CoverUpdate CoverUpdateFor(const std::string& globalId, const std::string& exposureUtf8,
                                const MemberResult& result);

// The covers of every calculated member with an ifc_guid cell, in table order. Each member left
// out (not calculated, or without ifc_guid) is named in `leftOut` by its index in the table
// and a Croatian reason (UTF-8).
struct IfcCoverPlan {
    std::vector<ifc::CoverUpdate> updates;
    std::vector<std::pair<std::size_t, std::string>> leftOut;
};
IfcCoverPlan PlanIfcCovers(const Project& project, const std::vector<MemberResult>& results);

// The results column that sets a member against its model, after the other result columns of a
// project read from a model (one with a modelirani_c or beton column).
inline constexpr const char* kColumnIfcComparison = "Usporedba s modelom";
bool HasIfcComparison(const Project& project);

// The comparison of a calculated member with its model (UTF-8; empty when there is none
// or the member failed): "modelirano 35 mm < c_nom 45 mm" where the cover the model states is
// below c_nom, and "beton C35/45 dopušta smanjenje (>= C30/37)" where the model's concrete meets
// the reduction class of Table 4.3N that the member does not use.
std::string IfcComparison(const Project& project, const Member& member, const MemberResult& result);

// The comparison's two findings on their own (UTF-8; empty when there is none or the member
// failed): the modelled cover below c_nom, and the strength-class reduction the model's
// concrete allows.
std::string ModelledCoverShortfall(const Project& project, const Member& member,
                                   const MemberResult& result);
std::string StrengthReductionOffer(const Project& project, const Member& member,
                                   const MemberResult& result);

}  // namespace project
