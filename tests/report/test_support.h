#pragma once

// Shared pieces of the report tests: the fixture folder and the two calculation records the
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

// The date text the fixtures were written with.
inline constexpr const char* kDate = "15.03.2024.";

}  // namespace report_test
