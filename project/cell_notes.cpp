#include "project/cell_notes.h"

#include "project/member.h"
#include "project/table_io.h"
#include "report/calculation_report.h"
#include "text/encoding.h"
#include "text/literal.h"

namespace project {
namespace {

using namespace text::literals;

bool Holds(const CellNote& note, const Member& m) {
    const std::string* cell = CellByName(m, note.column);
    return cell != nullptr && *cell == note.cell;
}

}  // namespace

report::MemberHeading MemberReportHeading(const Project& project, std::size_t member) {
    return {project.members.at(member).oznaka, project.projekt, project.autor};
}

const CellNote* ReadFailure(const Member& member) {
    for (const CellNote& note : member.notes) {
        if (!note.error.empty() && Holds(note, member)) {
            return &note;
        }
    }
    return nullptr;
}

std::string QuotingWrittenValue(const Member& member, std::string_view column, std::string message,
                                std::string_view quoted) {
    for (const CellNote& note : member.notes) {
        if (note.column == column && !note.json.empty() && Holds(note, member)) {
            if (const auto at = message.find(quoted); at != std::string::npos) {
                // Built from named views: clang 14 crashes on a converted literal that
                // initialises a string variable in place.
                constexpr std::string_view open = "„"_w;
                constexpr std::string_view close = "“"_w;
                std::string written;
                written.append(open).append(text::Utf8ToCp1250(note.json)).append(close);
                message.replace(at, quoted.size(), written);
            }
            break;
        }
    }
    return message;
}

}  // namespace project
