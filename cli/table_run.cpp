#include "cli/table_run.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <iostream>
#include <optional>
#include <string>
#include <thread>
#include <tuple>
#include <utility>

#include "calc/edition_compare.h"
#include "calc/governing.h"
#include "cli/documents.h"
#include "cli/existing_files.h"
#include "cli/ifc_run.h"
#include "cli/parameter_set.h"
#include "cli/progress.h"
#include "cli/record_json.h"
#include "conversion/export_names.h"
#include "conversion/word_export.h"
#include "office/warm_office.h"
#include "platform/desktop.h"
#include "project/cell_notes.h"
#include "project/edition_compare.h"
#include "project/member.h"
#include "project/member_calculator.h"
#include "project/report_names.h"
#include "project/results_table.h"
#include "project/summary_report.h"
#include "project/table_io.h"
#include "report/calculation_report.h"
#include "text/encoding.h"
#include "text/trim.h"

namespace cli {
namespace {

namespace fs = std::filesystem;

// Report writers at most: enough to overlap the waits for the disk.
constexpr std::size_t kWriterThreads = 8;
using text::Cp1250ToUtf8;

calc::GoverningCover CoverOf(const project::MemberResult& r) {
    return {r.classes, r.governing, r.record};
}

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
    std::string line = m.oznaka + ": ";
    if (!r.ok) {
        return line + "GREŠKA (stupac " + r.column + ")" + ComparisonText(r) + "\n";
    }
    line += "c_nom = " + std::to_string(r.record.Cnom) + " mm, ";
    if (r.record.PromjerSpone > 0) {
        line += "do spona " + std::to_string(r.record.CnomSpone) + " mm, ";
    }
    line += "c_min = " + std::to_string(r.record.Cmin) + " mm, razredi " +
            Cp1250ToUtf8(JoinClasses(r.classes));
    if (r.classes.size() > 1) {
        line += " (mjerodavan " + Cp1250ToUtf8(r.governing) + ")";
    }
    // The 2023 edition ties the cover to the exposure resistance class, not a strength class.
    line += r.record.Izdanje == calc::kEdition2023
                ? ", razred otpornosti " + Cp1250ToUtf8(r.record.Erc)
                : ", minimalni razred betona " + Cp1250ToUtf8(r.record.PotrebniRazredBetona);
    return line + ComparisonText(r) + "\n";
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
            both[name] = *cnom ? nlohmann::ordered_json(**cnom)
                               : nlohmann::ordered_json(*error);
        }
        if (const auto difference = e.Difference()) {
            both["Razlika"] = *difference;
        }
        j["Usporedba"] = std::move(both);
    }
    // A cell that is no valid UTF-8 (a damaged file) is printed with U+FFFD, never refused.
    return j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

// A member's result with its trace, calculated again: the results a run keeps have none
// (project::ForgetTrace).
using TracedResult = std::function<project::MemberResult(std::size_t member)>;

// The stdout summary: one line per member, or a JSON array with one record per line (each
// member's trace through traced).
void PrintSummary(const Options& o, const project::TableRows& table,
                  const std::vector<project::MemberResult>& results, const TracedResult& traced) {
    std::string out;
    const auto& members = table.project.members;
    if (o.json) {
        out += "[";
        for (std::size_t i = 0; i < members.size(); ++i) {
            out += (i == 0 ? "\n" : ",\n") + JsonLine(table.rows[i], members[i], traced(i));
        }
        out += "\n]\n";
    } else {
        for (std::size_t i = 0; i < members.size(); ++i) {
            out += PlainLine(members[i], results[i]);
        }
    }
    std::cout << out << std::flush;
}

bool IsWordFormat(const fs::path& file) {
    return conversion::PlanExport(file, 1).format != conversion::ReportFormat::Rtf;
}

// Writes one document through writeRtf (conversion::WriteDocument); a failed conversion keeps the
// RTF, named on stderr. Throws text::FileError when a file cannot be written.
// With a clockLabel, the seconds of the conversion are shown on a terminal while it runs.
conversion::WordExportResult WriteDocument(const fs::path& name,
                                           const std::function<void(const fs::path&)>& writeRtf,
                                           ProgressBar& progress,
                                           const std::string& clockLabel = {}) {
    std::optional<StepClock> clock;
    const auto converting = [&] {
        if (!clockLabel.empty()) {
            progress.Interrupt();
            clock.emplace(clockLabel);
        }
    };
    const conversion::WordExportResult done =
        conversion::WriteDocument(conversion::PlanExport(name, 1), writeRtf, converting);
    clock.reset();
    if (!done.converted) {
        progress.Interrupt();
        std::cerr << Cp1250ToUtf8(conversion::FallbackReasonLine(done)) << " "
                  << Cp1250ToUtf8(conversion::kSavedAsRtfLine) << " " << done.file.string() << "\n";
    }
    return done;
}

// What the clock of the summary's conversion says: "Zbirni izvještaj: pretvaranje u PDF
// (LibreOffice Writer)".
std::string SummaryClockLabel(const fs::path& summary) {
    const std::string type = text::UpperAscii(
        conversion::PlanExport(summary, 1).reportFile.extension().string().substr(1));
    return "Zbirni izvještaj: pretvaranje u " + type + " (LibreOffice Writer)";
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

// Makes the member reports' folder and names the reports; gives the message that stops the run
// before anything is written (status 1 for a folder that cannot be made, kFileStandsStatus for
// a report already there without --overwrite).
std::optional<std::pair<std::string, int>> PlanReports(const Options& o,
                                                       const std::vector<std::string>& oznake,
                                                       std::vector<fs::path>& names) {
    const TableOptions& t = o.table;
    if (auto refused = project::MakeReportFolder(t.reportsFolder)) {
        return std::pair{*refused, 1};
    }
    names = project::MemberReportNames(oznake, t.reportsFolder, "." + t.format);
    std::vector<PlannedFile> files;
    for (const auto& name : names) {
        files.push_back({name, "--reports"});
    }
    if (auto stands = RefuseExistingFiles(files, o.overwrite)) {
        return std::pair{*stands, kFileStandsStatus};
    }
    return std::nullopt;
}

// Writes the RTF member reports on several threads: each file is flushed to disk before it
// takes its name, and those waits overlap. Failures are told on stderr in member order. Gives
// false when any report could not be written; the reports written are added to written.
bool WriteRtfReportsInParallel(const std::vector<std::size_t>& members, const TracedResult& traced,
                               const std::vector<report::MemberHeading>& headings,
                               const std::vector<fs::path>& names, const std::string& date,
                               ProgressBar& progress, std::vector<fs::path>& written) {
    const std::size_t count = std::min(members.size(), names.size());
    std::vector<std::string> errors(count);
    std::atomic<std::size_t> next{0};
    std::atomic<std::size_t> done{0};
    const auto work = [&] {
        for (std::size_t i = next++; i < count; i = next++) {
            try {
                report::WriteCalculationReport(CoverOf(traced(members[i])), date, headings[i],
                                               names[i]);
            } catch (const std::exception& e) {
                errors[i] = e.what();
            }
            ++done;
        }
    };
    const std::size_t threads =
        std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, kWriterThreads);
    std::vector<std::thread> workers;
    for (std::size_t k = 0; k + 1 < std::min(threads, count); ++k) {
        workers.emplace_back(work);
    }
    std::thread last(work);
    for (std::size_t shown = 0; shown < count;) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        for (const std::size_t now = done; shown < now; ++shown) {
            progress.Step();
        }
    }
    last.join();
    for (auto& w : workers) {
        w.join();
    }
    bool ok = true;
    for (std::size_t i = 0; i < count; ++i) {
        if (errors[i].empty()) {
            written.push_back(names[i]);
        } else {
            progress.Interrupt();
            std::cerr << errors[i] << "\n";
            ok = false;
        }
    }
    return ok;
}

// A summary written with members that failed says so on stderr, counting them.
void WarnSummaryWithFailures(const std::vector<project::MemberResult>& results,
                             ProgressBar& progress) {
    const auto failed = std::count_if(results.begin(), results.end(),
                                      [](const project::MemberResult& r) { return !r.ok; });
    if (failed > 0) {
        progress.Interrupt();
        std::cerr << "Upozorenje: zbirni izvještaj zapisan je s elementima koji nisu izračunati "
                     "(označeni s GREŠKA; broj elemenata s greškom: "
                  << failed << ").\n";
    }
}

// One line on stderr, once for the run, naming the rows whose cells the calculation reads
// hold letters Windows-1250 lacks (its record sees "?" there; the table keeps them).
void TellLettersTheCalculationLacks(const project::TableRows& table) {
    std::vector<int> rows;
    for (const std::size_t i : project::MembersWithLettersTheCalculationLacks(table.project)) {
        rows.push_back(table.rows[i]);
    }
    if (!rows.empty()) {
        std::cerr << project::LettersTheCalculationLacksNote(rows) << "\n";
    }
}

// The heading of each calculated member's report: its name, the project and the author.
std::vector<report::MemberHeading> Headings(const project::Project& p,
                                            const std::vector<project::MemberResult>& results) {
    std::vector<report::MemberHeading> headings;
    for (std::size_t i = 0; i < p.members.size(); ++i) {
        if (results[i].ok) {
            headings.push_back(project::MemberReportHeading(p, i));
        }
    }
    return headings;
}

// Writes the results table (workbook or CSV); a failure is told on stderr and sets status.
void WriteResults(const project::Project& project,
                  const std::vector<project::MemberResult>& results,
                  const calc::DesignParameters* parameters, const fs::path& file,
                  ProgressBar& progress, std::vector<fs::path>& written, int& status) {
    try {
        project::WriteResultsTable(project, results, file, parameters);
        written.push_back(file);
    } catch (const std::exception& e) {
        progress.Interrupt();
        std::cerr << e.what() << "\n";
        status = 1;
    }
}

// Whether the run may go through the table member by member, keeping none: it prints the
// members' lines and writes at most the results table. A summary, member reports, a model and
// a comparison of the editions are made from every member at once.
bool KeepsNoMember(const Options& o) {
    const TableOptions& t = o.table;
    return t.summaryFile.empty() && t.reportsFolder.empty() && o.ifc.modelOut.empty() &&
           !o.compare && !o.printParameters;
}

// RunTable for a run that KeepsNoMember: the same output, in the same order, with each member
// calculated, printed and written to the results table as the table is read, then forgotten
// (its trace with it), so that the memory does not grow with the members.
int RunTableStreamed(const Options& o) {
    const TableOptions& t = o.table;
    std::optional<int> stop;  // the status of a run stopped before its first member
    int status = 0;
    project::Project head;
    TableParameterSet parameters;
    std::optional<project::MemberCalculator> calculator;
    std::optional<project::ResultsTableWriter> results;
    std::string resultsError;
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
        parameters = LoadTableParameterSet(o.parameterFile, p, t.tableFile);
        if (!parameters.load.error.empty()) {
            std::cerr << parameters.load.error << "\n";
            stop = 1;
            return false;
        }
        std::cerr << parameters.notes;
        if (const std::string unused = project::UnusedColumnsNote(p); !unused.empty()) {
            std::cerr << unused << "\n";
        }
        if (const auto stands = RefuseExistingFiles(PlannedTableFiles(t), o.overwrite)) {
            std::cerr << *stands << "\n";
            stop = kFileStandsStatus;
            return false;
        }
        head = p;
        calculator.emplace(parameters.load.set);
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
            failures += "Redak " + std::to_string(row) + " (" + m.oznaka + "), stupac " + r.column +
                        ": " + r.message + "\n";
            status = 1;
        }
        if (project::HasLettersTheCalculationLacks(m)) {
            lettersRows.push_back(row);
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
    return status;
}

}  // namespace

int RunTable(const Options& o) {
    if (KeepsNoMember(o)) {
        return RunTableStreamed(o);
    }
    const TableOptions& t = o.table;
    project::TableRows table;
    try {
        table = project::ReadTableRows(t.tableFile);
    } catch (const project::TableError& e) {
        std::cerr << e.what() << "\n";
        return 1;
    }
    if (t.project) {
        table.project.projekt = *t.project;
    }
    if (t.author) {
        table.project.autor = *t.author;
    }
    const TableParameterSet parameters =
        LoadTableParameterSet(o.parameterFile, table.project, t.tableFile);
    if (!parameters.load.error.empty()) {
        std::cerr << parameters.load.error << "\n";
        return 1;
    }
    if (o.printParameters) {
        std::cout << calc::PrintParameters(calc::ParametersOf(parameters.load.set));
        return 0;
    }
    std::cerr << parameters.notes;
    if (const std::string unused = project::UnusedColumnsNote(table.project); !unused.empty()) {
        std::cerr << unused << "\n";
    }
    const auto& members = table.project.members;
    std::vector<project::MemberResult> results;
    results.reserve(members.size());
    std::vector<std::string> calculatedNames;
    const TracedResult traced = [&](std::size_t i) {
        return o.compare ? project::CompareMember(members[i], parameters.load.set)
                         : project::CalculateMember(members[i], parameters.load.set);
    };
    for (std::size_t i = 0; i < members.size(); ++i) {
        results.push_back(traced(i));
        project::ForgetTrace(results.back());
        if (results.back().ok) {
            calculatedNames.push_back(members[i].oznaka);
        }
    }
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
        if (const auto stop = PlanReports(o, calculatedNames, reportNames)) {
            std::cerr << stop->first << "\n";
            return stop->second;
        }
    }

    PrintSummary(o, table, results, traced);
    int status = 0;
    for (std::size_t i = 0; i < members.size(); ++i) {
        if (!results[i].ok) {
            std::cerr << "Redak " << table.rows[i] << " (" << members[i].oznaka << "), stupac "
                      << results[i].column << ": " << results[i].message << "\n";
            status = 1;
        }
    }

    TellLettersTheCalculationLacks(table);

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
    const auto write = [&](const fs::path& name,
                           const std::function<void(const fs::path&)>& writeRtf,
                           const std::string& clockLabel = {}) {
        try {
            const conversion::WordExportResult done =
                WriteDocument(name, writeRtf, progress, clockLabel);
            written.push_back(done.file);
            keptAsRtf = keptAsRtf || !done.converted;
        } catch (const std::exception& e) {
            progress.Interrupt();
            std::cerr << e.what() << "\n";
            status = 1;
        }
        progress.Step();
    };
    if (summary) {
        write(
            t.summaryFile,
            [&](const fs::path& file) {
                project::WriteSummaryReport(table.project, results, date, file,
                                            parameters.load.set.get());
            },
            SummaryClockLabel(t.summaryFile));
        WarnSummaryWithFailures(results, progress);
    }
    if (!t.resultsFile.empty()) {
        WriteResults(table.project, results, parameters.load.set.get(), t.resultsFile, progress,
                     written, status);
    }
    if (ifcExport && !WriteIfcExport(*ifcExport, table.project, table.rows, results, written)) {
        status = 1;
    }
    std::vector<std::size_t> calculated;
    for (std::size_t i = 0; i < results.size(); ++i) {
        if (results[i].ok) {
            calculated.push_back(i);
        }
    }
    const std::vector<report::MemberHeading> headings = Headings(table.project, results);
    if (t.format == "rtf") {
        if (!WriteRtfReportsInParallel(calculated, traced, headings, reportNames, date, progress,
                                       written)) {
            status = 1;
        }
    } else {
        for (std::size_t i = 0; i < reportNames.size(); ++i) {
            write(reportNames[i], [&](const fs::path& file) {
                report::WriteCalculationReport(CoverOf(traced(calculated[i])), date, headings[i],
                                               file);
            });
        }
    }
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
