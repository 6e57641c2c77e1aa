#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace ifc {

// One parameter of a STEP entity (ISO 10303-21), pointing into the file's bytes.
struct Value {
    enum class Kind { Null, Derived, Integer, Real, String, Binary, Enum, Ref, List, Typed };

    Kind kind = Kind::Null;
    std::string_view raw;      // the parameter's bytes as the file has them
    std::string_view text;     // String: between the quotes (still escaped); Enum: between the
                               // dots; Typed: the type name; Integer, Real, Binary: the digits
    std::uint64_t ref = 0;     // Ref: the entity's number
    std::vector<Value> items;  // List: its items; Typed: the parameters in its parentheses
};

// A parameter list that is not well formed; Offset() is where, from the start of the list.
class ValueSyntaxError : public std::runtime_error {
public:
    explicit ValueSyntaxError(std::size_t offset)
        : std::runtime_error("STEP parameter syntax"), offset_(offset) {}
    std::size_t Offset() const noexcept { return offset_; }

private:
    std::size_t offset_;
};

// Parses a parenthesised parameter list, "(…)", parentheses included (blanks and comments
// around parameters allowed). Throws ValueSyntaxError when it is not one whole list.
std::vector<Value> ParseParameters(std::string_view list);

// The decoded UTF-8 text of a String, or of a Typed value holding one (IFCLABEL('x')).
std::optional<std::string> AsText(const Value& v);
// The number of an Integer or Real, or of a Typed value holding one (IFCLENGTHMEASURE(0.3)).
std::optional<double> AsNumber(const Value& v);
// The enumeration name without its dots (upper case as the file has it), or of a Typed one.
std::optional<std::string_view> AsEnum(const Value& v);
// The entity number of a Ref.
std::optional<std::uint64_t> AsRef(const Value& v);
// The entity numbers of a List's Ref items (other items passed over); empty otherwise.
std::vector<std::uint64_t> AsRefs(const Value& v);

// The parameter at `index`, or nullptr when the list is shorter.
const Value* At(const std::vector<Value>& params, std::size_t index);

}  // namespace ifc
