#pragma once

// The summary report of a building (see summary_report.h) written member by member: the head
// when the writer starts, each member's row as it comes, the marks and notes that apply at
// the end. Nothing of a member is kept but what the notes need to know (flags and a count), so
// that a summary of any number of members takes the same memory.

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string_view>

#include "calc/parameters.h"
#include "project/member.h"
#include "text/line_list.h"

namespace project {

class SummaryWriter {
public:
    // Starts the summary of rtfFile and writes its head: the title, the project and author
    // (project's; its members are not read, and it must live until Finish), the date
    // (dateText, Windows-1250, escaped here) and the set (parameters, as BuildSummaryReport
    // takes it; it must live until Finish too). Nothing stands at rtfFile's name before Finish: the
    // text goes to a temporary file beside it, and the parts whose place comes before the end (the
    // rows under the failure count, the comparisons) wait in spool files in the same folder. Throws
    // text::FileError (Croatian, naming the file) when the file cannot be started; an
    // existing file keeps its bytes.
    SummaryWriter(const Project& project, std::string_view dateText,
                  const std::filesystem::path& rtfFile,
                  const calc::DesignParameters* parameters = nullptr);
    // The same summary as lines, appended to lines at Finish (lines must live until then).
    SummaryWriter(const Project& project, std::string_view dateText, text::LineList& lines,
                  const calc::DesignParameters* parameters = nullptr);
    ~SummaryWriter();
    SummaryWriter(const SummaryWriter&) = delete;
    SummaryWriter& operator=(const SummaryWriter&) = delete;

    // The next member's row, result its outcome (CalculateMember); neither is kept. Throws
    // text::FileError (the disk full); the summary is then not to be finished.
    void Add(const Member& member, const MemberResult& result);
    // Writes what comes after the rows and puts the file at its name whole; call once. Throws
    // text::FileError; an existing file then keeps its bytes.
    void Finish();

    // Where the text goes: the document in its order, and parts set aside until appended.
    class Medium {
    public:
        enum class Part { Document, Members, Model, Editions };
        virtual ~Medium() = default;
        virtual void Write(Part part, const text::LineList& lines) = 0;
        // Appends what part holds to the document and empties the part.
        virtual void Append(Part part) = 0;
        virtual void Commit() = 0;
    };

private:
    SummaryWriter(const Project& project, std::string_view dateText, std::unique_ptr<Medium> medium,
                  const calc::DesignParameters* parameters);

    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace project
