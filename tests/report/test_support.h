#pragma once

// Shared pieces of the report tests: the fixture folder and the calculation records the
// documents are checked with; folders and files from the tests' common helper.

#include <filesystem>
#include <string>
#include <vector>

#include "calc/rezultat.h"
#include "tests/support/test_files.h"

namespace report_test {

using TempDir = test_support::TempFolder;
using test_support::Bytes;
using test_support::WriteBytes;

// The names of the entries of a folder, sorted; hidden ones (temporary files) included.
inline std::vector<std::string> EntryNames(const std::filesystem::path& folder) {
    return test_support::Files(folder);
}

// A file of tests/report/data.
std::filesystem::path DataFile(const std::string& name);

// The record of the window's default inputs: XC3, diameter 16, deviation 10, nothing ticked.
TRezultatProracuna DefaultRecord();

// A record that takes every optional line of the report: XD3, diameter 20, deviation 10,
// 100 years, prestressed, cast against soil (eight trace lines, strength-class row).
TRezultatProracuna EveryLineRecord();

// XD3 with the strength-class reduction: the report's note on the strength class it relies on.
TRezultatProracuna ReductionRecord();

// XD1 with most further inputs of clause 4.4.1: slab, quality control, a bundle of 2 x 25 mm,
// aggregate 40 mm, the three Delta c_dur terms, uneven surface, links of 10 mm, on blinding.
TRezultatProracuna ClauseInputsRecord();

// XC4, a pretensioned strand of 15,7 mm with links of 8 mm and the reduction ticked.
TRezultatProracuna TendonRecord();

// XC3 on blinding concrete with a parameter set "Probni skup" that changes one cell of
// Table 4.4N, Delta c,dev and applies k1 to c_nom.
TRezultatProracuna ParameterSetRecord();
// Under the built-in 2023 set: an XS1 member with its ERC, a 30-year life, improved execution,
// prestressing, quality assurance, links, and slab geometry (a 2004 input without effect).
TRezultatProracuna Edition2023Record();

// The date text the fixtures were written with.
inline constexpr const char* kDate = "15.03.2024.";

}  // namespace report_test
