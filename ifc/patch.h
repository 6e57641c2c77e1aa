#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "ifc/step_file.h"

namespace ifc {

// The covers to write into one element's Pset_ConcreteElementGeneral; lengths in mm, a value
// left empty is not written.
struct CoverUpdate {
    std::string globalId;
    std::optional<double> coverAtMainBarsMm;  // ConcreteCoverAtMainBars
    std::optional<double> coverAtLinksMm;     // ConcreteCoverAtLinks
    std::optional<double> coverMm;            // ConcreteCover (IFC4 and later)
    std::string exposureClass;                // ExposureClass (IFC4 and later)
};

struct PatchOptions {
    std::string timeStamp;          // FILE_NAME's time stamp, "2026-12-17T14:05:00"
    std::string originatingSystem;  // FILE_NAME's originating system
    std::uint64_t seed = 0;         // of the new GlobalIds
};

struct PatchResult {
    std::string bytes;                  // the whole new file
    std::vector<std::string> notFound;  // GlobalIds of no concrete element of the model
    std::size_t changedEntities = 0;    // rewritten in place
    std::size_t addedEntities = 0;      // appended after the highest number
};

// The model with the covers written into each element's own Pset_ConcreteElementGeneral, in
// the model's length unit: a property there is rewritten in place (a new one when another
// property set shares it), a missing property added to the set, a missing set created with its
// IfcRelDefinesByProperties (a set on the element's type stays and is overridden; a set the
// element shares with others is left to them and the element gets its own). FILE_NAME's time
// stamp and originating system are updated; every other byte stays. IFC2X3 takes only the two
// covers its set knows. Throws IfcError when the model cannot be read.
PatchResult PatchCovers(const StepFile& file, const std::vector<CoverUpdate>& updates,
                        const PatchOptions& options);

// Writes a patched model through the safe file writing (whole or not at all). Refuses, with
// IfcError, an output that is the input file itself (also through another name) or that ends in
// .ifczip; text::FileError when it cannot be written.
void WritePatchedModel(const std::filesystem::path& input, const std::filesystem::path& output,
                       const std::string& bytes);

// Now as FILE_NAME's time stamp: ISO 8601 local time, "2026-12-17T14:05:00".
std::string LocalTimeStamp();

// A length in STEP's real form: "45.", "0.045", "1.5E-05".
std::string StepReal(double value);

}  // namespace ifc
