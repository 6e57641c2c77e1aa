#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "calc/rezultat.h"

namespace cli {

// Adds the fields of the record as the list of result fields (project/result_fields.h) names
// and orders them: the sixteen fields of the record under their own names (texts as UTF-8
// strings, flags as booleans, lengths and NacinTemelja as numbers), then RazredKonstrukcije
// ("S1".."S6") and PotrebniRazredBetona, then AddFurtherInputFields.
void AddRecordFields(nlohmann::ordered_json& j, const TRezultatProracuna& r);

// Adds the further inputs of clause 4.4.1 that the record used, each under its record name
// (Ploca, KontrolaKvalitete, NeravnaPovrsina, Snop, Agregat, KabelA, KabelB, Natega,
// PromjerNatege in mm, DcDurGama/DcDurSt/DcDurAdd, Habanje and DodatakHabanja, PromjerSpone
// and CnomSpone) and "Parametri" (the set's name) when a set other than the built-in one was
// used; nothing for a record that uses none.
void AddFurtherInputFields(nlohmann::ordered_json& j, const TRezultatProracuna& r);

// Adds "Izdanje" for a record of the 2023 edition or of a named set, and for a 2023 record
// "Erc", "VijekGodina", PoboljsanaIzvedba and PosebneMjere when set, the Delta c terms (DcMin30,
// DcMinExc, DcMinP, DcDurRed1, DcDurRed2, DcDurAbr), SumaDc, DeltaCdevUkupno and BezUcinka when
// some 2004 input had no effect.
void AddEditionFields(nlohmann::ordered_json& j, const TRezultatProracuna& r);

// Adds "Razredi" (the class codes as an array) and "MjerodavniRazred" (the governing code).
void AddClassFields(nlohmann::ordered_json& j, const std::vector<std::string>& classes,
                    const std::string& governing);

// The class codes joined with ", " (Windows-1250).
std::string JoinClasses(const std::vector<std::string>& classes);

}  // namespace cli
