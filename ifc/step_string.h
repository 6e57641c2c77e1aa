#pragma once

#include <string>
#include <string_view>

namespace ifc {

// Decodes the content of a STEP string (the bytes between its quotes, ISO 10303-21) into UTF-8:
// '' is a quote, \\ a backslash, \S\c the letter c + 0x80 of ISO 8859-1 (the default code page;
// a \PA\…\PI\ directive is passed over), \X\hh one ISO 8859-1 byte, \X2\hhhh…\X0\ UTF-16 code
// units, \X4\hhhhhhhh…\X0\ code points. An escape that is not well formed is kept as it stands;
// bytes of 0x80 and above (a file that breaks the rule of plain ASCII) pass unchanged.
std::string DecodeStepString(std::string_view content);

// Encodes UTF-8 as a whole STEP string literal, quotes included: printable ASCII as it is, a
// quote or a backslash doubled, control bytes as \X\hh, every other letter in \X2\…\X0\ (or
// \X4\…\X0\ beyond the Basic Multilingual Plane). Malformed UTF-8 bytes are kept as \X\hh.
std::string EncodeStepString(std::string_view utf8);

}  // namespace ifc
