#pragma once

// The template report: a user-made RTF document whose bracketed markers ("[CNOM]", ...) are
// replaced by the values of a calculation, as plain text substitution without parsing the RTF.

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "calc/rezultat.h"

namespace report {

// The marker that a usable template must hold.
inline constexpr std::string_view kCnomMarker = "[CNOM]";

// Windows-1250 warning, three lines joined by CR LF (no break after the last), for a template
// without "[CNOM]".
extern const std::string_view kMissingCnomWarning;

// Replaces every occurrence of the markers, case-sensitively and in this order: [RAZRED],
// [OPIS], [PROMJER], [CMINB], [CMINDUR], [CMIN], [DCDEV], [CNOM], [BETON] (the strength class
// the cover relies on), [DATUM], then [RAZRED_KONSTRUKCIJE] ("S4"), [CNOM_SPONE] and
// [PROMJER_SPONE] (the cover to the links and their diameter; "-" without links), [BETON_E1N]
// (the indicative class of Table E.1N) and [PARAMETRI] (the name of the parameter set). Texts
// go in RTF-escaped, lengths as "<integer> mm". dateText is Windows-1250. Each pass is one linear
// sweep; a value it inserts is not searched again by the same pass.
std::string ReplaceTemplateMarkers(std::string_view templateText, const TRezultatProracuna& r,
                                   std::string_view dateText);

// The bytes of the filled copy of a template whose raw bytes are templateBytes: the text up to
// a NUL byte, every line break (CR LF, CR or LF) written as CR LF, the last line ended too,
// and the markers replaced. An empty template gives an empty text. When the template lacks
// "[CNOM]", warn (if given) receives kMissingCnomWarning once before the markers are filled.
std::string FillTemplateText(std::string_view templateBytes, const TRezultatProracuna& r,
                             std::string_view dateText,
                             const std::function<void(std::string_view warning)>& warn = {});

// Fills templateFile with the values of r and writes the copy to targetFile (which may be the
// template itself: the template is read whole first). When the template lacks "[CNOM]", warn
// receives kMissingCnomWarning once before the fill goes on (an empty warn is allowed).
// Throws text::FileError when the template cannot be read or the target cannot be written;
// an existing target then keeps its bytes.
void FillTemplate(const TRezultatProracuna& r, std::string_view dateText,
                  const std::filesystem::path& templateFile,
                  const std::filesystem::path& targetFile,
                  const std::function<void(std::string_view warning)>& warn);

}  // namespace report
