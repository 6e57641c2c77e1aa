#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ifc/step_value.h"

namespace ifc {

// One statement of the file: an entity "#id=TYPE(…);" of the DATA section, or a header entity
// "FILE_NAME(…);" (id 0). Offsets are into StepFile::Bytes().
struct Entity {
    std::uint64_t id = 0;
    std::size_t start = 0;         // the first byte ('#', or the header entity's name)
    std::uint32_t length = 0;      // up to and with the closing ';'
    std::uint32_t line = 0;        // the line of `start`, 1-based
    std::uint32_t typeOffset = 0;  // the type name, from `start`; 0 for a complex instance
    std::uint32_t typeLength = 0;  // 0 for a complex instance "#1=(A()B());"
};

// A STEP physical file (ISO 10303-21) held whole in memory, every statement kept as the span of
// its original bytes. Opening checks the file's frame (the sections, every statement closed,
// every reference "#n" naming an entity that exists); the parameters of an entity are parsed
// only when asked for. Nothing is ever changed in place: see ifc/patch.h for writing.
class StepFile {
public:
    // Reads a file's bytes (a .ifc, or a .ifczip archive recognised by its bytes). Throws
    // IfcError (Croatian, naming the line) for a file that is no STEP model, ifcXML, cut short
    // or broken, text::FileError when it cannot be read.
    static StepFile Open(const std::filesystem::path& file);
    // The same for bytes already in memory.
    static StepFile FromBytes(std::string bytes);

    const std::string& Bytes() const { return *bytes_; }
    // The first name of FILE_SCHEMA, upper case ("IFC4"); empty when the header has none.
    const std::string& SchemaName() const { return schema_; }
    // The DATA entities in file order; the header entities.
    const std::vector<Entity>& Entities() const { return entities_; }
    const std::vector<Entity>& HeaderEntities() const { return header_; }
    // The entity of that number, or nullptr.
    const Entity* Find(std::uint64_t id) const;
    // The highest entity number (0 when there is none).
    std::uint64_t HighestId() const { return highestId_; }

    // The statement's whole text, from its first byte to its ';'.
    std::string_view Text(const Entity& e) const { return {bytes_->data() + e.start, e.length}; }
    // Its type name as the file writes it ("IFCWALL"); empty for a complex instance.
    std::string_view Type(const Entity& e) const {
        return {bytes_->data() + e.start + e.typeOffset, e.typeLength};
    }
    // Its parameters (parsed now). Throws IfcError naming the line when they are not well formed.
    std::vector<Value> Parameters(const Entity& e) const;
    // The partial entities of a complex instance, name and parameters each; one part, the
    // entity itself, for a simple one.
    std::vector<std::pair<std::string_view, std::vector<Value>>> Parts(const Entity& e) const;

    // Where lines of new entities go: the start of the line of the last DATA section's ENDSEC.
    std::size_t AppendAt() const { return appendAt_; }
    // The file's line end: "\r\n" when its first line ends so, else "\n".
    std::string_view Newline() const { return newline_; }
    // The line (1-based) of a byte offset.
    std::size_t LineOf(std::size_t offset) const;

private:
    StepFile() = default;
    void Scan();
    void CheckReferences() const;

    std::unique_ptr<std::string> bytes_;
    std::vector<Entity> entities_;
    std::vector<Entity> header_;
    std::vector<std::pair<std::uint64_t, std::uint32_t>> byId_;  // only when not in file order
    std::uint64_t highestId_ = 0;
    std::size_t appendAt_ = 0;
    std::string schema_;
    std::string_view newline_ = "\n";
};

// True when a type name (any case) equals an upper-case one: Is(type, "IFCWALL").
bool SameType(std::string_view type, std::string_view upper);

}  // namespace ifc
