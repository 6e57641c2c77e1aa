#pragma once

// One XML part of a workbook read with liborcus's SAX parser, for the .xlsx and .ods readers:
// elements by their name without its prefix, with the attributes of the element being opened.

#include <orcus/sax_parser.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace project::workbook_xml {

// The attributes of one start tag; values with entities decoded.
class Attributes {
public:
    // The value of the attribute `name` with the prefix `prefix` (empty for none), or empty
    // when the tag has no such attribute.
    std::string_view Get(std::string_view prefix, std::string_view name) const {
        const Attribute* found = Find(prefix, name);
        return found != nullptr ? std::string_view(found->value) : std::string_view();
    }
    // The value of the first attribute named `name` under any prefix, or empty.
    std::string_view GetAnyPrefix(std::string_view name) const {
        for (const Attribute& attribute : values_) {
            if (attribute.name == name) {
                return attribute.value;
            }
        }
        return {};
    }
    bool Has(std::string_view prefix, std::string_view name) const {
        return Find(prefix, name) != nullptr;
    }
    void Add(std::string_view prefix, std::string_view name, std::string_view value) {
        values_.push_back({std::string(prefix), std::string(name), std::string(value)});
    }
    void Clear() { values_.clear(); }

private:
    struct Attribute {
        std::string prefix;
        std::string name;
        std::string value;
    };
    const Attribute* Find(std::string_view prefix, std::string_view name) const {
        for (const Attribute& attribute : values_) {
            if (attribute.name == name && attribute.prefix == prefix) {
                return &attribute;
            }
        }
        return nullptr;
    }
    std::vector<Attribute> values_;
};

// A part as Parse takes it: followed by kPadding bytes of "\"'>" and a NUL. On a damaged part
// the parser of liborcus 0.17 may skip blanks, a name or a quoted value past the end it was
// given; each of those stops in the padding instead of running on into memory that is not the
// part's (the helper process still holds any fault that gets further).
inline constexpr std::size_t kPadding = 16;

inline std::string Padded(std::string part) {
    for (std::size_t i = 0; i + 1 < kPadding; i += 3) {
        part += "\"'>";
    }
    part.append(kPadding - (kPadding - 1) / 3 * 3, '\0');
    return part;
}

// Calls reader.Open(prefix, name, attributes), reader.Close(prefix, name) and
// reader.Text(text) for the part's elements and text; `padded` comes from Padded. Throws a
// std::exception for XML that is not well formed.

template <typename Reader>
class Adapter : public orcus::sax_handler {
public:
    explicit Adapter(Reader& reader) : reader_(reader) {}
    void attribute(const orcus::sax::parser_attribute& attr) {
        attributes_.Add(attr.ns, attr.name, attr.value);
    }
    void end_declaration(std::string_view) { attributes_.Clear(); }
    void start_element(const orcus::sax::parser_element& elem) {
        reader_.Open(elem.ns, elem.name, attributes_);
        attributes_.Clear();
    }
    void end_element(const orcus::sax::parser_element& elem) { reader_.Close(elem.ns, elem.name); }
    void characters(std::string_view text, bool) { reader_.Text(text); }

private:
    Reader& reader_;
    Attributes attributes_;
};

template <typename Reader>
void Parse(const std::string& padded, Reader& reader) {
    Adapter<Reader> adapter(reader);
    orcus::sax_parser<Adapter<Reader>> parser(padded.data(), padded.size() - kPadding, adapter);
    parser.parse();
}

}  // namespace project::workbook_xml
