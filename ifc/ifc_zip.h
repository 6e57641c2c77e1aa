#pragma once

#include <string>
#include <string_view>

namespace ifc {

// True when the bytes begin as a zip archive ("PK\3\4"): an ifcZIP model.
bool LooksLikeZip(std::string_view bytes);

// The bytes of the model inside an ifcZIP archive: its one entry whose name ends in ".ifc" (any
// case). Throws IfcError (Croatian) when the archive cannot be read, holds no .ifc entry (an
// ifcXML one is named so), or its entry claims more than 1 GB.
std::string ReadIfcFromZip(std::string_view archive);

}  // namespace ifc
