#include "cli/table_run.h"

#include <algorithm>
#include <iostream>
#include <optional>
#include <string>
#include <tuple>
#include <utility>

#include "calc/edition_compare.h"
#include "cli/documents.h"
#include "cli/existing_files.h"
#include "cli/ifc_run.h"
#include "cli/progress.h"
#include "cli/record_json.h"
#include "cli/table_summary.h"
#include "conversion/export_names.h"
#include "conversion/word_export.h"
#include "office/warm_office.h"
#include "platform/desktop.h"
#include "project/cell_notes.h"
#include "project/document.h"
#include "project/edition_compare.h"
#include "project/member.h"
#include "project/member_calculator.h"
#include "project/parameter_set.h"
#include "project/report_names.h"
#include "project/results_table.h"
#include "project/table_io.h"
#include "text/encoding.h"
#include "text/trim.h"

namespace cli {
namespace {

namespace fs = std::filesystem;

using text::Cp1250ToUtf8;

// "; EN 1992-1-1:2004: 45 mm, EN 1992-1-1:2023: 50 mm (+5 mm)" after a member compared under
// both editions (an edition that refused it named so); empty otherwise.
std::string ComparisonText(const project::MemberResult& r) {
    if (!r.izdanja) {
        return {};
    }
    const project::EditionCovers& e = *r.izdanja;
    if (e.Difference()) {
        return "; " + Cp1250ToUtf8(calc::ComparisonLine(*e.cnom2004, *e.cnom2023));
    }
    const auto one = [](const char* name, const std::optional<std::int32_t>& cnom) {
        return std::string(name) + ": " + (cnom ? std::to_string(*cnom) + " mm" : "GREŠKA");
    };
    return "; " + one("EN 1992-1-1:2004", e.cnom2004) + ", " + one("EN 1992-1-1:2023", e.cnom2023);
}

std::string PlainLine(const project::Member& m, const project::MemberResult& r) {
    std::string line = m.oznaka;
    line += ": ";
    if (!r.ok) {
        line += "GREŠKA (stupac ";
        line += r.column;
        line += ")";
        line += ComparisonText(r);
        line += "\n";
        return line;
    }
    const TRezultatProracuna& rec = r.record;
    line += "c_nom = ";
    line += std::to_string(rec.Cnom);
    line += " mm, ";
    if (rec.PromjerSpone > 0) {
        line += "do spona ";
        line += std::to_string(rec.CnomSpone);
        line += " mm, ";
    }
    line += "c_min = ";
    line += std::to_string(rec.Cmin);
    line += " mm, razredi ";
    line += Cp1250ToUtf8(JoinClasses(r.classes));
    if (r.classes.size() > 1) {
        line += " (mjerodavan ";
        line += Cp1250ToUtf8(r.governing);
        line += ")";
    }
    // The 2023 edition ties the cover to the exposure resistance class, not a strength class.
    const bool edition2023 = rec.Izdanje == calc::kEdition2023;
    line += edition2023 ? ", razred otpornosti " : ", minimalni razred betona ";
    line += Cp1250ToUtf8(edition2023 ? rec.Erc : rec.PotrebniRazredBetona);
    line += ComparisonText(r);
    line += "\n";
    return line;
}

std::string JsonLine(int row, const project::Member& m, const project::MemberResult& r) {
    nlohmann::ordered_json j;
    j["redak"] = row;
    j["oznaka"] = m.oznaka;
    j["uspjeh"] = r.ok;
    if (r.ok) {
        AddClassFields(j, r.classes, r.governing);
        AddRecordFields(j, r.record);
    } else {
        j["stupac"] = r.column;
        j["poruka"] = r.message;
    }
    if (r.izdanja) {
        const project::EditionCovers& e = *r.izdanja;
        nlohmann::ordered_json both;
        for (const auto& [name, cnom, error] :
             {std::tuple{"EN 1992-1-1:2004", &e.cnom2004, &e.error2004},
              std::tuple{"EN 1992-1-1:2023", &e.cnom2023, &e.error2023}}) {
            both[name] = *cnom ? nlohmann::ordered_json(**cnom) : nlohmann::ordered_json(*error);
        }
        if (const auto difference = e.Difference()) {
            both["Razlika"] = *difference;
        }
        j["Usporedba"] = std::move(both);
    }
    // A cell that is no valid UTF-8 (a damaged file) is printed with U+FFFD, never refused.
    return j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

// The stdout summary: one line per member, or a JSON array with one record per line.
// A record's trace is calculated again for it: the document keeps its results without them.
void PrintSummary(const Options& o, const project::Document& document) {
    std::string out;
    const auto& members = document.Project().members;
    if (o.json) {
        out += "[";
        for (std::size_t i = 0; i < members.size(); ++i) {
            out += (i == 0 ? "\n" : ",\n") +
                   JsonLine(document.Rows()[i], members[i], document.TracedResult(i));
        }
        out += "\n]\n";
    } else {
        document.EachResult([&](std::size_t i, const project::MemberResult& r) {
            out += PlainLine(members[i], r);
        });
    }
    std::cout << out << std::flush;
}

bool IsWordFormat(const fs::path& file) {
    return conversion::PlanExport(file, 1).format != conversion::ReportFormat::Rtf;
}

// What the clock of the summary's conversion says: "Zbirni izvještaj: pretvaranje u PDF
// (LibreOffice Writer)".
std::string SummaryClockLabel(const fs::path& summary) {
    const std::string type = text::UpperAscii(
        conversion::PlanExport(summary, 1).reportFile.extension().string().substr(1));
    return "Zbirni izvještaj: pretvaranje u " + type + " (LibreOffice Writer)";
}

// A document kept as RTF after a failed conversion, named on stderr.
void TellKeptAsRtf(const conversion::WordExportResult& done, ProgressBar& progress) {
    progress.Interrupt();
    std::cerr << Cp1250ToUtf8(conversion::FallbackReasonLine(done)) << " "
              << Cp1250ToUtf8(conversion::kSavedAsRtfLine) << " " << done.file.string() << "\n";
}

// Writes the summary through the document; the seconds of its conversion are shown on a
// terminal while it runs, and a failed conversion keeps the RTF, named on stderr. Throws
// text::FileError when it cannot be written.
conversion::WordExportResult WriteSummary(const project::Document& document, const fs::path& name,
                                          const std::string& date, ProgressBar& progress) {
    std::optional<StepClock> clock;
    const auto converting = [&] {
        progress.Interrupt();
        clock.emplace(SummaryClockLabel(name));
    };
    const conversion::WordExportResult done =
        document.WriteSummary(conversion::PlanExport(name, 1), date, converting);
    clock.reset();
    if (!done.converted) {
        TellKeptAsRtf(done, progress);
    }
    return done;
}

// The full path of every file written, one a line after the members' lines, as a
// single-member run prints its documents; a JSON summary stays JSON alone.
void PrintWritten(const Options& o, const std::vector<fs::path>& written) {
    if (o.json) {
        return;
    }
    std::string out;
    for (const auto& file : written) {
        out += fs::absolute(file).lexically_normal().string() + "\n";
    }
    std::cout << out << std::flush;
}

// The summary and the results table the run writes, with their options.
std::vector<PlannedFile> PlannedTableFiles(const TableOptions& t) {
    std::vector<PlannedFile> files;
    if (!t.summaryFile.empty()) {
        files.push_back({conversion::PlanExport(t.summaryFile, 1).reportFile, "--summary"});
    }
    if (!t.resultsFile.empty()) {
        files.push_back({t.resultsFile, "--results"});
    }
    return files;
}

// A summary written with members that failed says so on stderr, counting them.
void WarnSummaryWithFailures(std::size_t failed, ProgressBar& progress) {
    if (failed > 0) {
        progress.Interrupt();
        std::cerr << "Upozorenje: zbirni izvještaj zapisan je s elementima koji nisu izračunati "
                     "(označeni s GREŠKA; broj elemenata s greškom: "
                  << failed << ").\n";
    }
}

// One line on stderr, once for the run, naming the rows whose cells the calculation reads
// hold letters Windows-1250 lacks (its record sees "?" there; the table keeps them).
void TellLettersTheCalculationLacks(const project::Project& project,
                                    const std::vector<int>& sheetRows) {
    std::vector<int> rows;
    for (const std::size_t i : project::MembersWithLettersTheCalculationLacks(project)) {
        rows.push_back(sheetRows[i]);
    }
    if (!rows.empty()) {
        std::cerr << project::LettersTheCalculationLacksNote(rows) << "\n";
    }
}

// Writes the results table (workbook or CSV); a failure is told on stderr and sets status.
void WriteResults(const project::Document& document, const fs::path& file, ProgressBar& progress,
                  std::vector<fs::path>& written, int& status) {
    try {
        document.WriteResults(file);
        written.push_back(file);
    } catch (const std::exception& e) {
        progress.Interrupt();
        std::cerr << e.what() << "\n";
        status = 1;
    }
}

// Tells on stderr which set the run uses (setNotes) and the table's columns the program does not
// use.
void TellTableNotes(const std::string& setNotes, const project::Project& p) {
    std::cerr << setNotes;
    if (const std::string unused = project::UnusedColumnsNote(p); !unused.empty()) {
        std::cerr << unused << "\n";
    }
}

// Reads the table into document and chooses its set, telling on stderr which set the run uses
// and the columns it does not; gives the exit status that ends the run here (an unusable table
// or set, or the set printed), else nothing.
std::optional<int> OpenDocument(const Options& o, project::Document& document) {
    const TableOptions& t = o.table;
    try {
        document.Read(t.tableFile);
    } catch (const project::TableError& e) {
        std::cerr << e.what() << "\n";
        return 1;
    }
    if (t.project) {
        document.SetProjectName(*t.project);
    }
    if (t.author) {
        document.SetAuthor(*t.author);
    }
    const project::SetChoice set = document.ChooseSet(o.parameterFile, t.tableFile);
    if (!set.error.empty()) {
        std::cerr << set.error << "\n";
        return 1;
    }
    if (o.printParameters) {
        std::cout << calc::PrintParameters(calc::ParametersOf(document.Set()));
        return 0;
    }
    TellTableNotes(set.notes, document.Project());
    return std::nullopt;
}

// Makes the member reports' folder and names the reports by the document's one policy (a name
// already on disk is never taken unless --overwrite); gives the message that stops the run
// before anything is written when the folder cannot be made.
std::optional<std::string> NameReports(const Options& o, const project::Document& document,
                                       std::vector<fs::path>& names) {
    const TableOptions& t = o.table;
    if (auto refused = project::MakeReportFolder(t.reportsFolder)) {
        return refused;
    }
    names = document.NameMemberReports(t.reportsFolder, "." + t.format, o.overwrite);
    return std::nullopt;
}

// The stderr line of a member that could not be calculated: its row, name and column.
std::string FailureLine(int row, const project::Member& m, const std::string& column,
                        const std::string& message) {
    std::string line = "Redak " + std::to_string(row);
    line += " (" + m.oznaka + "), stupac " + column + ": " + message + "\n";
    return line;
}

// Each member that could not be calculated, on stderr with its row and column; gives 1 when
// there is one, else 0.
int TellFailedMembers(const project::Document& document) {
    const auto& members = document.Project().members;
    const auto& results = document.CompactResults();
    int status = 0;
    for (std::size_t i = 0; i < members.size(); ++i) {
        if (!results[i].ok) {
            std::cerr << FailureLine(document.Rows()[i], members[i], results[i].Column(),
                                     results[i].Message());
            status = 1;
        }
    }
    return status;
}

// Writes the member reports through the document (RTF ones on several threads); each failure
// is told on stderr in member order and sets status, a report kept as RTF sets keptAsRtf.
void WriteReports(const project::Document& document, const std::vector<fs::path>& names,
                  bool overwrite, const std::string& date, ProgressBar& progress,
                  std::vector<fs::path>& written, int& status, bool& keptAsRtf) {
    project::ReportWriting how;
    how.date = date;
    how.parallel = true;
    how.replace = overwrite;
    how.step = [&](std::size_t, std::size_t) {
        progress.Step();
        return true;
    };
    how.written = [&](std::size_t, const project::WrittenReport& report) {
        if (!report.error.empty()) {
            progress.Interrupt();
            std::cerr << report.error << "\n";
            status = 1;
            return;
        }
        if (!report.converted) {
            conversion::WordExportResult done;
            done.file = report.file;
            done.officeMissing = report.officeMissing;
            TellKeptAsRtf(done, progress);
            keptAsRtf = true;
        }
        written.push_back(report.file);
    };
    document.WriteMemberReports(names, how);
}

// Whether the run may go through the table member by member, keeping none: it prints the
// members' lines and writes at most the summary and the results table. Member reports, a model
// and a comparison of the editions are made from every member at once.
bool KeepsNoMember(const Options& o) {
    const TableOptions& t = o.table;
    return t.reportsFolder.empty() && o.ifc.modelOut.empty() && !o.compare && !o.printParameters;
}

// Finishes the summary of a streamed run as RunTable writes its own: the seconds of a Word or
// PDF conversion shown on a terminal, a failed conversion keeping the RTF (keptAsRtf), a
// failure told on stderr (status 1), then the count of members it marks as failed.
void FinishSummary(StreamedSummary& summary, const fs::path& name, std::size_t failed,
                   std::vector<fs::path>& written, int& status, bool& keptAsRtf) {
    const bool word = IsWordFormat(name);
    if (word) {
        office::StartWarmOffice();
    }
    ProgressBar progress("Dokumenti", 1);
    std::optional<StepClock> clock;
    const auto converting = [&] {
        progress.Interrupt();
        clock.emplace(SummaryClockLabel(name));
    };
    const auto done = summary.Finish(converting);
    clock.reset();
    if (done) {
        written.push_back(done->file);
        if (!done->converted) {
            TellKeptAsRtf(*done, progress);
            keptAsRtf = true;
        }
    } else {
        progress.Interrupt();
        std::cerr << summary.Error() << "\n";
        status = 1;
    }
    progress.Step();
    WarnSummaryWithFailures(failed, progress);
    if (word) {
        // No Qt application object ends the office's thread here: it must end before the
        // program's statics do.
        office::StopWarmOffice();
    }
}

// RunTable for a run that KeepsNoMember: the same output, in the same order, with each member
// calculated, printed and written to the summary and the results table as the table is read,
// then forgotten (its trace with it), so that the memory does not grow with the members.
int RunTableStreamed(const Options& o) {
    const TableOptions& t = o.table;
    std::optional<int> stop;  // the status of a run stopped before its first member
    int status = 0;
    project::Project head;
    project::TableParameterSet parameters;
    std::optional<project::MemberCalculator> calculator;
    std::optional<project::ResultsTableWriter> results;
    std::string resultsError;
    StreamedSummary summary(t.summaryFile, o.dateText ? *o.dateText : platform::ShortDateText());
    std::size_t failed = 0;
    std::string out;       // stdout, written in pieces
    std::string failures;  // the lines stderr gets after the members'
    std::vector<int> lettersRows;
    bool first = true;
    const auto onHead = [&](project::Project& p, std::size_t members) {
        if (t.project) {
            p.projekt = *t.project;
        }
        if (t.author) {
            p.autor = *t.author;
        }
        parameters = project::LoadTableParameterSet(o.parameterFile, p, t.tableFile);
        if (!parameters.load.error.empty()) {
            std::cerr << parameters.load.error << "\n";
            stop = 1;
            return false;
        }
        TellTableNotes(parameters.notes, p);
        if (const auto stands = RefuseExistingFiles(PlannedTableFiles(t), o.overwrite)) {
            std::cerr << *stands << "\n";
            stop = kFileStandsStatus;
            return false;
        }
        head = p;
        calculator.emplace(parameters.load.set);
        if (!t.summaryFile.empty()) {
            summary.Start(head, parameters.load.set.get());
        }
        if (!t.resultsFile.empty()) {
            try {
                results.emplace(head, t.resultsFile, parameters.load.set.get(), false, members);
            } catch (const std::exception& e) {
                resultsError = e.what();
            }
        }
        out = o.json ? "[" : "";
        return true;
    };
    const auto onMember = [&](project::Member&& m, int row) {
        const project::MemberResult& r = calculator->Calculate(m);
        out += o.json ? (first ? "\n" : ",\n") + JsonLine(row, m, r) : PlainLine(m, r);
        first = false;
        if (!r.ok) {
            failures += FailureLine(row, m, r.column, r.message);
            status = 1;
            ++failed;
        }
        if (project::HasLettersTheCalculationLacks(m)) {
            lettersRows.push_back(row);
        }
        if (!t.summaryFile.empty()) {
            summary.Add(m, r);
        }
        if (results) {
            results->Add(m, &r);
        }
        if (out.size() >= 64 * 1024) {
            std::cout << out;
            out.clear();
        }
    };
    try {
        project::StreamTableRows(t.tableFile, onHead, onMember);
    } catch (const project::TableError& e) {
        std::cerr << e.what() << "\n";
        return 1;
    }
    if (stop) {
        return *stop;
    }
    std::cout << out << (o.json ? "\n]\n" : "") << std::flush;
    std::cerr << failures;
    if (!lettersRows.empty()) {
        std::cerr << project::LettersTheCalculationLacksNote(lettersRows) << "\n";
    }
    std::vector<fs::path> written;
    bool keptAsRtf = false;
    if (!t.summaryFile.empty()) {
        FinishSummary(summary, t.summaryFile, failed, written, status, keptAsRtf);
    }
    if (results && resultsError.empty()) {
        try {
            results->Finish();
            written.push_back(t.resultsFile);
        } catch (const std::exception& e) {
            resultsError = e.what();
        }
    }
    if (!resultsError.empty()) {
        std::cerr << resultsError << "\n";
        status = 1;
    }
    PrintWritten(o, written);
    return status == 0 && keptAsRtf ? kKeptAsRtf : status;
}

}  // namespace

int RunTable(const Options& o) {
    if (KeepsNoMember(o)) {
        return RunTableStreamed(o);
    }
    const TableOptions& t = o.table;
    project::Document document;
    if (const auto stop = OpenDocument(o, document)) {
        return *stop;
    }
    document.Calculate(o.compare);
    if (const auto stands = RefuseExistingFiles(PlannedTableFiles(t), o.overwrite)) {
        std::cerr << *stands << "\n";
        return kFileStandsStatus;
    }
    IfcExportPtr ifcExport;
    int ifcStatus = 0;
    if (!o.ifc.modelOut.empty() && !(ifcExport = PrepareIfcExport(o.ifc, o.overwrite, ifcStatus))) {
        return ifcStatus;
    }
    std::vector<fs::path> reportNames;
    if (!t.reportsFolder.empty()) {
        if (const auto stop = NameReports(o, document, reportNames)) {
            std::cerr << *stop << "\n";
            return 1;
        }
    }

    const project::Project& project = document.Project();
    PrintSummary(o, document);
    int status = TellFailedMembers(document);
    TellLettersTheCalculationLacks(project, document.Rows());

    const bool summary = !t.summaryFile.empty();
    const bool warmOffice =
        (summary && IsWordFormat(t.summaryFile)) || (!reportNames.empty() && t.format != "rtf");
    if (warmOffice) {
        office::StartWarmOffice();
    }
    const std::string date = o.dateText ? *o.dateText : platform::ShortDateText();
    ProgressBar progress("Dokumenti", reportNames.size() + (summary ? 1 : 0));
    std::vector<fs::path> written;
    bool keptAsRtf = false;
    if (summary) {
        try {
            const conversion::WordExportResult done =
                WriteSummary(document, t.summaryFile, date, progress);
            written.push_back(done.file);
            keptAsRtf = !done.converted;
        } catch (const std::exception& e) {
            progress.Interrupt();
            std::cerr << e.what() << "\n";
            status = 1;
        }
        progress.Step();
        WarnSummaryWithFailures(document.FailedCount(), progress);
    }
    if (!t.resultsFile.empty()) {
        WriteResults(document, t.resultsFile, progress, written, status);
    }
    if (ifcExport &&
        !WriteIfcExport(*ifcExport, project, document.Rows(), document.Results(), written)) {
        status = 1;
    }
    WriteReports(document, reportNames, o.overwrite, date, progress, written, status, keptAsRtf);
    if (warmOffice) {
        // No Qt application object ends the office's thread here: it must end before the
        // program's statics do.
        office::StopWarmOffice();
    }
    progress.Interrupt();
    PrintWritten(o, written);
    return status == 0 && keptAsRtf ? kKeptAsRtf : status;
}

}  // namespace cli
