#pragma once

// A building's project as one document: the member table with its rows, the design parameter
// set it is calculated with, every member's result, and the documents written from them (the
// summary report, the results table, one calculation report per member). The command line and
// the project window both drive this one path from a table file to its documents; neither
// reads, calculates, names or writes a project's documents on its own. No Qt.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "calc/parameters.h"
#include "conversion/word_export.h"
#include "project/compact_result.h"
#include "project/member.h"
#include "project/table_io.h"

namespace project {

// Called after each member calculated or document written, with the count done and the count
// of all (on the thread that called the work); false asks the work to stop before the next one
// (what is finished stays whole).
using StepCallback = std::function<bool(std::size_t done, std::size_t total)>;

// The outcome of choosing a document's set: error (UTF-8, naming the file and what is wrong)
// empty when the set is usable; notes are the UTF-8 lines, each with its LF, that tell which
// set is used (empty for the built-in set).
struct SetChoice {
    std::string error;
    std::string notes;
};

// One member report written: the file that holds it (the RTF kept beside the name asked for
// when the office did not convert it), whether the chosen format was reached, whether the
// office is missing, and error (UTF-8) when it could not be written at all (nothing then
// stands under its name).
struct WrittenReport {
    std::size_t member = 0;  // the member's index in the project
    std::filesystem::path file;
    bool converted = true;
    bool officeMissing = false;
    std::string error;
};

// How member reports are written: each is told through written (in member order, on the
// calling thread) and counted through step; converting is called before the office converts
// one (a Word or PDF report). parallel writes RTF reports on several threads (their flushes to
// disk overlap); Word and PDF reports always go one after the other through the one office.
struct ReportWriting {
    std::string date;  // the report's short date, Windows-1250
    StepCallback step;
    std::function<void()> converting;
    std::function<void(std::size_t member, const WrittenReport&)> written;
    bool parallel = false;
    // With replace (the command line's --overwrite) each report takes its planned name and
    // replaces what stands there; without it each name is claimed as its report is written
    // (ClaimReportName), so nothing standing in the folder is ever replaced.
    bool replace = false;
};

// The member reports of a run: one per report written or failed, in the order of the
// calculated members; cancelled when step stopped the run before the last one.
struct MemberReportsRun {
    std::vector<WrittenReport> reports;
    bool cancelled = false;
};

class Document {
public:
    // Reads a table file (CSV, JSON or workbook; ReadTableRows): its members and their rows.
    // The set is the built-in one and nothing is calculated until Calculate. Throws TableError
    // (Croatian, UTF-8); the document is then as it was.
    void Read(const std::filesystem::path& tableFile);
    // Takes a table already read, with its members' rows (TableRows::rows; of another size:
    // the rows of the table as FormatCsv writes it). Results are cleared.
    void Adopt(TableRows table);

    // Takes a whole project with its set and its members' results (one per member; else every
    // member is calculated) and rows (as Adopt).
    void Adopt(TableRows table, std::shared_ptr<const calc::DesignParameters> set,
               std::vector<MemberResult> results);

    const project::Project& Project() const { return table_.project; }
    // Each member's spreadsheet row in its file (TableRows::rows).
    const std::vector<int>& Rows() const { return table_.rows; }
    // The project's name and author (UTF-8), as an option or a field gives them.
    void SetProjectName(std::string name) { table_.project.projekt = std::move(name); }
    void SetAuthor(std::string author) { table_.project.autor = std::move(author); }

    // The edits of a project in hand (the project window's), each followed by the changed
    // members' calculation with the set, so that the results always belong to the cells. Members
    // are indexed from 0 and in range.
    // Changes member i's cells through change.
    void ChangeMember(std::size_t i, const std::function<void(Member&)>& change);
    // Inserts members before at, numbered as a spreadsheet numbers inserted rows; sheetRows,
    // when it holds one row per member, gives them back the rows they had (an undone removal).
    void InsertMembers(std::size_t at, std::vector<Member> members,
                       std::vector<int> sheetRows = {});
    // Removes count members from at and gives them, with their rows in removedRows when given.
    std::vector<Member> RemoveMembers(std::size_t at, std::size_t count,
                                      std::vector<int>* removedRows = nullptr);
    // Moves count members from first by delta places (the block stays inside the table); the
    // rows stay with their places.
    void MoveMembers(std::size_t first, std::size_t count, std::ptrdiff_t delta);
    // The set in force and the table's parametri and izdanje rows together; every member is
    // calculated again.
    void SetParameters(std::string parametri, std::shared_ptr<const calc::DesignParameters> set,
                       std::string izdanje);
    // The parametri row only (a relative name re-expressed for another folder).
    void RenameParameters(std::string parametri) {
        table_.project.parametri = std::move(parametri);
    }
    // After the table is written: every member takes its row in the written table.
    void NumberRowsAsWritten();

    // Chooses the set the members are calculated with: the file `option` when given (it wins
    // over the table's parametri row), else the file the table's parametri row names (relative
    // to tableFile's folder), else the built-in set; then the table's izdanje row. On an error
    // the set is left as it was.
    SetChoice ChooseSet(const std::filesystem::path& option,
                        const std::filesystem::path& tableFile);
    // Takes the set the members are calculated with (null: the built-in set).
    void UseSet(std::shared_ptr<const calc::DesignParameters> set) { set_ = std::move(set); }
    const std::shared_ptr<const calc::DesignParameters>& Set() const { return set_; }

    // Calculates every member with the set (CalculateMember; with compare, under both editions
    // as CompareMember, and so every edit's calculation after it). False when step stopped the
    // work: no results are kept then.
    bool Calculate(bool compare = false, const StepCallback& step = {});
    // Whether members are calculated under both editions as well (their results carry izdanja).
    bool Comparing() const { return comparing_; }
    // Turns the comparison of the editions on (each member whose result lacks it is
    // calculated again under both) or off (the results drop it; nothing is calculated).
    void SetComparing(bool on);
    // What the document keeps of the members' results, one per member after Calculate (empty
    // before it): compact (CompactResult), so that a large building stays small in memory.
    const std::vector<CompactResult>& CompactResults() const { return results_; }
    // The members' whole results without their traces (ForgetTrace), calculated again from the
    // cells, each distinct member once (empty before Calculate): what the summary, the results
    // table and the IFC covers are written from. Takes a calculation of every member.
    std::vector<MemberResult> Results() const;
    // Calculates every member's whole result again (nothing before Calculate), in order, each
    // distinct member once, and hands each to take with the member's index: the results one
    // after the other without holding them all. The trace may be there or not.
    void EachResult(const std::function<void(std::size_t, const MemberResult&)>& take) const;
    // Member i's whole result without its trace, calculated again (i in range, after Calculate).
    MemberResult Result(std::size_t i) const;
    // Member i's result with its trace and class description, calculated again (i in range,
    // after Calculate): what its report and its JSON record show.
    MemberResult TracedResult(std::size_t i) const;
    // Takes the members' results of another calculation (one per member).
    void AdoptResults(const std::vector<MemberResult>& results);
    // The count of members that could not be calculated.
    std::size_t FailedCount() const;

    // The names of the calculated members' reports in folder, by the one naming policy
    // (PlanMemberReportNames: a name standing on disk is never taken unless replace, which
    // WriteMemberReports must then be given too). extension is the file type's, with its dot.
    std::vector<std::filesystem::path> NameMemberReports(const std::filesystem::path& folder,
                                                         std::string_view extension,
                                                         bool replace = false) const;

    // Writes the summary report to plan's file through conversion::WriteDocument (converting
    // called before the office converts it). Throws text::FileError when it cannot be written.
    conversion::WordExportResult WriteSummary(const conversion::ExportPlan& plan,
                                              std::string_view date,
                                              const std::function<void()>& converting = {}) const;
    // Writes the results table (.xlsx by its name, else CSV). Throws text::FileError.
    void WriteResults(const std::filesystem::path& file) const;
    // Writes one report per calculated member, names[i] for the i-th of them
    // (NameMemberReports), each through conversion::WriteDocument; a report that fails or is
    // kept as RTF leaves no empty claim behind.
    MemberReportsRun WriteMemberReports(const std::vector<std::filesystem::path>& names,
                                        const ReportWriting& how) const;

private:
    TableRows table_;
    std::shared_ptr<const calc::DesignParameters> set_;
    std::vector<CompactResult> results_;
    bool comparing_ = false;

    // A member's result with its trace, under the editions in force.
    MemberResult Traced(const Member& member) const;
    // The same as the results keep it.
    CompactResult CalculateOne(const Member& member) const;
};

}  // namespace project
