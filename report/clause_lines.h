#pragma once

// The lines of the calculation report that only the further inputs of clause 4.4.1, the
// strength-class reduction and a parameter set other than the built-in one bring. Each
// function appends nothing for a record that uses none of them.

#include <optional>
#include <string>

#include "calc/rezultat.h"
#include "text/line_list.h"

namespace report {

// Rows of the input table for the further inputs used (slab, quality control, bundle, duct,
// tendon, aggregate, the Delta c_dur terms, uneven surface, links).
void AddFurtherInputRows(text::LineList& lines, const TRezultatProracuna& r);

// "Parametri: <name>" and one list item for each value that differs from the built-in set,
// when the record names a set (its Parametri); nothing otherwise.
void AddParameterSet(text::LineList& lines, const TRezultatProracuna& r);

// The results row of the cover to the links, when a link diameter is given.
void AddLinkResultRow(text::LineList& lines, const TRezultatProracuna& r);

// The label of the diameter row: the tendon's with a tendon, else the bar's (today's row).
std::string DiameterLabel(const TRezultatProracuna& r);
std::string DiameterValue(const TRezultatProracuna& r);

// The duct's size as typed in a table, without its unit: "60" or "90x40".
std::string DuctSize(const TRezultatProracuna& r);

// The value of the "Prednapeti element" row (Windows-1250): "da (kabelska cijev 90x40)" for a
// post-tensioned duct, "da (natega, uže 15,7)" for a pretensioned tendon (its diameter in mm),
// else "da" or "ne" as the prestressed input says.
std::string PrestressedValue(const TRezultatProracuna& r);

// The notes that replace or follow the fixed ones; nullopt where the fixed note stays. The bond
// note replaces the fixed one also for a set with another aggregate limit, which it names.
std::optional<std::string> ParameterSetNote(const TRezultatProracuna& r);
std::optional<std::string> BondNote(const TRezultatProracuna& r);
std::optional<std::string> ReductionNote(const TRezultatProracuna& r);
std::optional<std::string> TendonRuleNote(const TRezultatProracuna& r);
std::optional<std::string> LinkNote(const TRezultatProracuna& r);

// The strength class the cover relies on (PotrebniRazredBetona; MinRazredBetona for a record
// filled before that field existed).
const std::string& RequiredStrengthClass(const TRezultatProracuna& r);

}  // namespace report
