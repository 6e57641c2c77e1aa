#pragma once

// Shared pieces of the report tests: a private temporary folder, the fixture folder and the
// two calculation records the documents are checked with.

#include <filesystem>
#include <string>
#include <vector>

#include "calc/rezultat.h"

namespace report_test {

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempDir {
public:
    TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    ~TempDir();

    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

// A file of tests/report/data.
std::filesystem::path DataFile(const std::string& name);

// Writes bytes to a file directly (test set-up only).
void WriteBytes(const std::filesystem::path& file, const std::string& bytes);

// The names of the entries of a folder, sorted; hidden ones (temporary files) included.
std::vector<std::string> EntryNames(const std::filesystem::path& folder);

// The record of the window's default inputs: XC3, diameter 16, deviation 10, nothing ticked.
TRezultatProracuna DefaultRecord();

// A record that takes every optional line of the report: XD3, diameter 20, deviation 10,
// 100 years, prestressed, cast against soil (eight trace lines, strength-class row).
TRezultatProracuna EveryLineRecord();

// The date text the fixtures were written with.
inline constexpr const char* kDate = "15.03.2024.";

}  // namespace report_test
