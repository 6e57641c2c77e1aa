#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "calc/rezultat.h"

namespace cli {

// Adds the sixteen fields of the record under their own names: texts as UTF-8 strings, flags as
// booleans, lengths and NacinTemelja as numbers.
void AddRecordFields(nlohmann::ordered_json& j, const TRezultatProracuna& r);

// Adds "Razredi" (the class codes as an array) and "MjerodavniRazred" (the governing code).
void AddClassFields(nlohmann::ordered_json& j, const std::vector<std::string>& classes,
                    const std::string& governing);

// The class codes joined with ", " (Windows-1250).
std::string JoinClasses(const std::vector<std::string>& classes);

}  // namespace cli
