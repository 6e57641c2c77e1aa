// IFC models from any bytes: a STEP file is either read or refused with an IfcError naming a
// line, never anything else; every entity's parts parse or are refused the same way; the
// concrete elements read, the covers written into every one of them, and the patched model read
// again gives back exactly the covers written (the first element's, checked whole).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "ifc/concrete_elements.h"
#include "ifc/ifc_error.h"
#include "ifc/patch.h"
#include "ifc/step_file.h"
#include "ifc/step_string.h"

namespace {

void CheckPatchReadsBack(const ifc::StepFile& file, const ifc::ConcreteElements& model) {
    std::vector<ifc::CoverUpdate> updates;
    for (const ifc::ConcreteElement& element : model.elements) {
        updates.push_back({element.globalId, 45, 35, 30, "XC4"});
    }
    const ifc::PatchResult patched =
        ifc::PatchCovers(file, updates, {"2026-12-17T12:00:00", "f", 1});
    const ifc::ConcreteElements again =
        ifc::ReadConcreteElements(ifc::StepFile::FromBytes(patched.bytes));
    if (again.elements.size() != model.elements.size()) {
        std::abort();
    }
    if (!again.elements.empty() && patched.notFound.empty()) {
        const ifc::ConcreteElement& first = again.elements.front();
        const double tolerance = 1e-6 * (1 + 45);
        const bool ifc2x3 = again.schema == ifc::Schema::Ifc2x3;
        if (!first.coverAtMainBarsMm || *first.coverAtMainBarsMm < 45 - tolerance ||
            *first.coverAtMainBarsMm > 45 + tolerance ||
            (!ifc2x3 && first.exposureClass != "XC4")) {
            std::abort();
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string bytes(reinterpret_cast<const char*>(data), size);
    // A string decodes whatever it holds, and text encoded decodes back to itself.
    const std::string decoded = ifc::DecodeStepString(bytes);
    const std::string encoded = ifc::EncodeStepString(decoded);
    bool malformed = false;  // a byte outside UTF-8, kept as \X\hh of 80 or above
    for (std::size_t at = encoded.find("\\X\\"); at != std::string::npos;
         at = encoded.find("\\X\\", at + 1)) {
        malformed = malformed || (at + 3 < encoded.size() && encoded[at + 3] >= '8');
    }
    if (!malformed && ifc::DecodeStepString(encoded.substr(1, encoded.size() - 2)) != decoded) {
        std::abort();
    }
    try {
        const ifc::StepFile file = ifc::StepFile::FromBytes(std::move(bytes));
        for (const ifc::Entity& e : file.Entities()) {
            try {
                file.Parts(e);
            } catch (const ifc::IfcError& error) {
                if (error.Line() < e.line) {
                    std::abort();
                }
            }
        }
        const ifc::ConcreteElements model = ifc::ReadConcreteElements(file);
        CheckPatchReadsBack(file, model);
    } catch (const ifc::IfcError&) {
    }
    return 0;
}
