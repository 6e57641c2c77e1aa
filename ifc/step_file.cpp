/*
 * Builds a StepFile from bytes in one forward pass and then checks it. Open reads a file,
 * unpacking it when its bytes look like a zip archive, and hands the bytes to FromBytes, which
 * owns them and runs Scan and then CheckReferences. Scan splits the bytes into statements with the
 * lexer, follows the section state machine, and records header and DATA entities as offsets; it
 * also reads the schema name and the append point, and builds the id index when it is needed.
 * CheckReferences relies on Find, so it must run after Scan has finished that index. Parameters
 * and Parts parse an entity's values only on demand, mapping parse errors back to a line number.
 */
#include "ifc/step_file.h"

#include <algorithm>
#include <charconv>

#include "ifc/ifc_error.h"
#include "ifc/ifc_zip.h"
#include "ifc/step_lexer.h"
#include "ifc/step_string.h"
#include "text/file_io.h"

namespace ifc {
namespace {

// Other covers ANCHOR, REFERENCE and SIGNATURE sections, whose statements are passed over until
// their ENDSEC.
enum class Section { None, Header, Data, Other, End };

bool IsNameStart(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// '-' counts as a name letter so "ISO-10303-21" and "END-ISO-10303-21" each read as one keyword.
bool IsNameLetter(char c) {
    return IsNameStart(c) || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

// The keyword a statement begins with ("HEADER", "FILE_NAME", "ENDSEC"), or empty.
std::string_view Keyword(std::string_view statement) {
    std::size_t end = 0;
    while (end < statement.size() && IsNameLetter(statement[end])) {
        ++end;
    }
    return statement.substr(0, end);
}

// A statement that is its keyword alone ("ENDSEC;", "DATA ;").
bool IsBare(std::string_view statement, std::string_view keyword) {
    if (!statement.starts_with(keyword)) {
        return false;
    }
    // After the keyword only blanks or comments and then one byte, the closing ';', may follow;
    // comparing Keyword as well rejects a longer name, so "HEADERS;" is not HEADER. Example: "DATA
    // ;" has a keyword of length 4, blanks end at 5, and 5 + 1 equals its length 6.
    const std::size_t at = SkipBlanks(statement, keyword.size());
    return at + 1 == statement.size() && Keyword(statement) == keyword;
}

std::string LineText(std::size_t line) {
    return std::to_string(line);
}

[[noreturn]] void Broken(std::size_t line) {
    // Every malformed statement ends here; the line goes both into the message and to IfcError.
    throw IfcError("IFC model ima neispravan zapis u retku " + LineText(line) + ".", line);
}

// The position after the ')' that closes the '(' at `at`, strings passed over; npos if none.
std::size_t AfterList(std::string_view s, std::size_t at) {
    // Depth counts parentheses from the '(' at `at`, so the first ')' that brings it back to zero
    // ends the list; brackets or quotes inside a string never count because EndOfString jumps over
    // the whole string.
    long depth = 0;
    while (at < s.size()) {
        const char c = s[at];
        if (c == '\'') {
            at = EndOfString(s, at);
            if (at == std::string_view::npos) {
                return at;
            }
            continue;
        }
        if (c == '(') {
            ++depth;
        } else if (c == ')' && --depth == 0) {
            return at + 1;
        }
        ++at;
    }
    return std::string_view::npos;
}

}  // namespace

// Only `type` is folded, ASCII letters only, so `upper` must already be upper case:
// SameType("IfcWall", "IFCWALL") holds but SameType("IFCWALL", "IfcWall") does not.
bool SameType(std::string_view type, std::string_view upper) {
    return type.size() == upper.size() &&
           std::equal(type.begin(), type.end(), upper.begin(), [](char a, char b) {
               return (a >= 'a' && a <= 'z' ? static_cast<char>(a - 'a' + 'A') : a) == b;
           });
}

StepFile StepFile::Open(const std::filesystem::path& file) {
    std::string bytes = text::ReadFileBytes(file);
    // The archive is recognised by its bytes, not by the file name's extension.
    if (LooksLikeZip(bytes)) {
        bytes = ReadIfcFromZip(bytes);
    }
    return FromBytes(std::move(bytes));
}

StepFile StepFile::FromBytes(std::string bytes) {
    StepFile file;
    // The buffer sits behind a unique_ptr so it keeps one address when the StepFile is moved, and
    // string_views taken from it earlier, such as the part names Parts returns, still point into
    // it.
    file.bytes_ = std::make_unique<std::string>(std::move(bytes));
    // CheckReferences uses Find, which needs the index that Scan completes at its end.
    file.Scan();
    file.CheckReferences();
    return file;
}

void StepFile::Scan() {
    const std::string_view s = *bytes_;
    // Only the first line decides the newline style; a file with mixed line ends gets the style of
    // its first line.
    if (const std::size_t lineEnd = s.find('\n');
        lineEnd != std::string_view::npos && lineEnd > 0 && s[lineEnd - 1] == '\r') {
        newline_ = "\r\n";
    }
    // A UTF-8 byte order mark is passed over before looking for the first statement.
    std::size_t at = s.starts_with("\xEF\xBB\xBF") ? 3 : 0;
    at = SkipBlanks(s, at);
    std::size_t line = 1 + static_cast<std::size_t>(std::count(
                               s.begin(), s.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
    // An XML file begins with '<' and is refused with its own message before statement splitting
    // would fail on it.
    if (at < s.size() && s[at] == '<') {
        throw IfcError("Datoteka je ifcXML (redak " + LineText(line) +
                           "); čita se IFC model u obliku STEP (.ifc) ili ifcZIP (.ifczip).",
                       line);
    }
    // One entity a line is the rule of exporters: room for them all at once.
    entities_.reserve(static_cast<std::size_t>(std::count(s.begin(), s.end(), '\n')) + 1);
    Section section = Section::None;
    bool started = false;
    bool sawData = false;
    // `counted` is the offset up to which newlines are already added into `line`, so each stretch
    // is counted once and line numbers cost a single pass over the file.
    std::size_t counted = at;
    while (section != Section::End) {
        at = SkipBlanks(s, at);
        line +=
            static_cast<std::size_t>(std::count(s.begin() + static_cast<std::ptrdiff_t>(counted),
                                                s.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
        counted = at;
        // Running out of bytes before END-ISO-10303-21: with no statement read the file is not
        // STEP at all, otherwise the error names the line of the last non-blank byte.
        if (at >= s.size()) {
            if (!started) {
                throw IfcError("Datoteka nije IFC model (STEP, ISO 10303-21): redak " +
                                   LineText(line) + " ne počinje s „ISO-10303-21;”.",
                               line);
            }
            const std::size_t last = s.find_last_not_of(" \t\r\n");
            line = last == std::string_view::npos ? 1 : LineOf(last);
            throw IfcError("IFC model je prekinut iza retka " + LineText(line) +
                               ": nedostaje završetak „END-ISO-10303-21;”.",
                           line);
        }
        bool depthError = false;
        const std::size_t end = EndOfStatement(s, at, depthError);
        // The first statement must be exactly "ISO-10303-21;"; this test runs before the
        // unterminated-statement test, so a file that is not STEP gets the not-STEP message.
        if (!started &&
            (end == std::string_view::npos || !IsBare(s.substr(at, end - at), "ISO-10303-21"))) {
            throw IfcError("Datoteka nije IFC model (STEP, ISO 10303-21): redak " + LineText(line) +
                               " ne počinje s „ISO-10303-21;”.",
                           line);
        }
        if (end == std::string_view::npos) {
            throw IfcError("IFC model je prekinut: zapis koji počinje u retku " + LineText(line) +
                               " nije završen znakom „;”.",
                           line);
        }
        // For an unmatched ')' EndOfStatement returns that byte's offset in `end`, so its line is
        // reported.
        if (depthError) {
            Broken(LineOf(end));
        }
        const std::string_view statement = s.substr(at, end - at);
        const std::string_view keyword = Keyword(statement);
        if (!started) {
            // The first statement was already verified above, so here it only flips `started`.
            started = true;
        } else if (section == Section::None) {
            if (IsBare(statement, "HEADER")) {
                section = Section::Header;
            } else if (keyword == "DATA") {
                section = Section::Data;
                sawData = true;
            } else if (IsBare(statement, "END-ISO-10303-21")) {
                section = Section::End;
            } else if (keyword == "ANCHOR" || keyword == "REFERENCE" || keyword == "SIGNATURE") {
                section = Section::Other;
            } else {
                Broken(line);
            }
        } else if (IsBare(statement, "ENDSEC")) {
            if (section == Section::Data) {
                // New entities go before the last DATA section's ENDSEC line: just after the
                // newline preceding it, or at the ENDSEC itself when nothing precedes it on any
                // line; a later DATA section overwrites the value.
                appendAt_ =
                    s.rfind('\n', at) == std::string_view::npos ? at : s.rfind('\n', at) + 1;
            }
            section = Section::None;
        } else if (section == Section::Header) {
            if (keyword.empty()) {
                Broken(line);
            }
            // Header entities get id 0 and their keyword as type (offset 0, keyword length), so
            // Parameters parses them like DATA entities.
            header_.push_back(Entity{0, at, static_cast<std::uint32_t>(statement.size()),
                                     static_cast<std::uint32_t>(line), 0,
                                     static_cast<std::uint32_t>(keyword.size())});
            if (keyword == "FILE_SCHEMA") {
                const std::vector<Value> params = Parameters(header_.back());
                if (!params.empty() && !params[0].items.empty()) {
                    // Only the first name of the first parameter's list is kept, upper-cased, so
                    // "('ifc4')" gives "IFC4"; a first item that is not text gives an empty name.
                    schema_ = AsText(params[0].items[0]).value_or("");
                    std::transform(schema_.begin(), schema_.end(), schema_.begin(), [](char c) {
                        return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
                    });
                }
            }
        } else if (section == Section::Data) {
            Entity e;
            e.start = at;
            e.length = static_cast<std::uint32_t>(statement.size());
            e.line = static_cast<std::uint32_t>(line);
            if (statement.empty() || statement[0] != '#') {
                Broken(line);
            }
            // from_chars fails on no digits or on a number beyond 64 bits; p == 1 also catches the
            // no-digit case, and id 0 is refused because 0 marks header entities.
            const auto [idEnd, ec] =
                std::from_chars(statement.data() + 1, statement.data() + statement.size(), e.id);
            std::size_t p = static_cast<std::size_t>(idEnd - statement.data());
            if (ec != std::errc() || p == 1 || e.id == 0) {
                Broken(line);
            }
            p = SkipBlanks(statement, p);
            if (p >= statement.size() || statement[p] != '=') {
                Broken(line);
            }
            p = SkipBlanks(statement, p + 1);
            // A name after '=' is a simple instance's type; otherwise typeOffset points at the '('
            // of a complex instance and typeLength stays 0, which Parts relies on.
            if (p < statement.size() && IsNameStart(statement[p])) {
                e.typeOffset = static_cast<std::uint32_t>(p);
                while (p < statement.size() && IsNameLetter(statement[p])) {
                    ++p;
                }
                e.typeLength = static_cast<std::uint32_t>(p - e.typeOffset);
                p = SkipBlanks(statement, p);
            } else {
                e.typeOffset = static_cast<std::uint32_t>(p);
            }
            if (p >= statement.size() || statement[p] != '(') {
                Broken(line);
            }
            // byId_ is built only once an id is not above the previous one; until then entities_
            // is sorted by id and Find searches it directly. Example: for ids 1, 2, 5, 3, reaching
            // 3 fills byId_ with the first three and then adds 3. An equal id also starts it, so
            // duplicates always reach the check below.
            if (!entities_.empty() && e.id <= entities_.back().id && byId_.empty()) {
                byId_.reserve(entities_.size() + 1);
                for (std::uint32_t i = 0; i < entities_.size(); ++i) {
                    byId_.emplace_back(entities_[i].id, i);
                }
            }
            if (!byId_.empty()) {
                byId_.emplace_back(e.id, static_cast<std::uint32_t>(entities_.size()));
            }
            highestId_ = std::max(highestId_, e.id);
            entities_.push_back(e);
        }
        at = end;
    }
    if (!sawData) {
        throw IfcError("IFC model nema odjeljak „DATA;” (redak " + LineText(line) + ").", line);
    }
    // The stable sort keeps file order among equal ids, so for a duplicate `first` is the earlier
    // statement and `second` the later one that the error names.
    if (!byId_.empty()) {
        std::stable_sort(byId_.begin(), byId_.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        for (std::size_t i = 1; i < byId_.size(); ++i) {
            if (byId_[i].first == byId_[i - 1].first) {
                const Entity& second = entities_[byId_[i].second];
                const Entity& first = entities_[byId_[i - 1].second];
                throw IfcError("IFC model u retku " + LineText(second.line) +
                                   " ponovno zapisuje #" + std::to_string(second.id) +
                                   " (prvi put u retku " + LineText(first.line) + ").",
                               second.line);
            }
        }
    }
}

void StepFile::CheckReferences() const {
    for (const Entity& e : entities_) {
        const std::string_view t = Text(e);
        // The scan starts at the type name, past "#id=" itself; strings, double-quoted binaries
        // and comments are jumped over so a '#' inside them is not taken as a reference.
        std::size_t at = e.typeOffset;
        while (at < t.size()) {
            const char c = t[at];
            if (c == '\'') {
                at = EndOfString(t, at);
                continue;
            }
            if (c == '"') {
                at = t.find('"', at + 1) + 1;
                continue;
            }
            if (c == '/' && at + 1 < t.size() && t[at + 1] == '*') {
                at = t.find("*/", at + 2) + 2;
                continue;
            }
            if (c == '#') {
                std::uint64_t id = 0;
                const auto [idEnd, ec] =
                    std::from_chars(t.data() + at + 1, t.data() + t.size(), id);
                // A '#' with no number is reported as malformed and a number naming no entity as a
                // dangling reference; both name the line of the '#'.
                if (ec != std::errc() || Find(id) == nullptr) {
                    const std::size_t line = LineOf(e.start + at);
                    if (ec != std::errc()) {
                        Broken(line);
                    }
                    throw IfcError("IFC model u retku " + LineText(line) + " upućuje na #" +
                                       std::to_string(id) + ", a tog zapisa u modelu nema.",
                                   line);
                }
                at = static_cast<std::size_t>(idEnd - t.data());
                continue;
            }
            ++at;
        }
    }
}

const Entity* StepFile::Find(std::uint64_t id) const {
    // An empty byId_ means ids rose strictly in file order, so entities_ itself is sorted for the
    // binary search.
    if (byId_.empty()) {
        const auto it = std::lower_bound(entities_.begin(), entities_.end(), id,
                                         [](const Entity& e, std::uint64_t v) { return e.id < v; });
        return it != entities_.end() && it->id == id ? &*it : nullptr;
    }
    const auto it = std::lower_bound(byId_.begin(), byId_.end(), id,
                                     [](const auto& p, std::uint64_t v) { return p.first < v; });
    return it != byId_.end() && it->first == id ? &entities_[it->second] : nullptr;
}

std::vector<Value> StepFile::Parameters(const Entity& e) const {
    const std::string_view t = Text(e);
    // The list runs from just after the type name to before the final ';', so it is "(…)" with any
    // blanks around it; for a header entity the keyword stands in the type's place.
    const std::size_t from = e.typeOffset + e.typeLength;
    std::string_view list = t.substr(from, t.size() - 1 - from);
    try {
        return ParseParameters(list);
    } catch (const ValueSyntaxError& error) {
        // Error offsets are relative to the list; adding the entity's start and the list's offset
        // gives the byte whose line is reported.
        Broken(LineOf(e.start + from + error.Offset()));
    }
}

std::vector<std::pair<std::string_view, std::vector<Value>>> StepFile::Parts(
    const Entity& e) const {
    std::vector<std::pair<std::string_view, std::vector<Value>>> parts;
    // A simple instance is returned as its only part.
    if (e.typeLength != 0) {
        parts.emplace_back(Type(e), Parameters(e));
        return parts;
    }
    const std::string_view t = Text(e);
    // Past the complex instance's outer '(', each part is a name followed by its parameter list,
    // up to the outer ')'. Example: "(A()B(1))" gives A with no values, then B with one.
    std::size_t at = SkipBlanks(t, e.typeOffset + 1);
    while (at < t.size() && t[at] != ')') {
        const std::size_t name = at;
        while (at < t.size() && IsNameLetter(t[at])) {
            ++at;
        }
        const std::string_view type = t.substr(name, at - name);
        at = SkipBlanks(t, at);
        const std::size_t end = AfterList(t, at);
        if (type.empty() || end == std::string_view::npos) {
            Broken(LineOf(e.start + at));
        }
        try {
            parts.emplace_back(type, ParseParameters(t.substr(at, end - at)));
        } catch (const ValueSyntaxError& error) {
            Broken(LineOf(e.start + at + error.Offset()));
        }
        at = SkipBlanks(t, end);
    }
    return parts;
}

std::size_t StepFile::LineOf(std::size_t offset) const {
    const std::string_view s = *bytes_;
    // Clamped so an offset past the end gives the last line instead of counting out of range.
    offset = std::min(offset, s.size());
    return 1 + static_cast<std::size_t>(
                   std::count(s.begin(), s.begin() + static_cast<std::ptrdiff_t>(offset), '\n'));
}

}  // namespace ifc
