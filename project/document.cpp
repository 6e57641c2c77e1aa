/*
 * Holds a project's table (members and their sheet rows), the shared design parameter set, one
 * CompactResult per member and the comparing flag. Reading or adopting a table clears the results.
 * Calculate fills them in member order, and the edits keep results_ index-aligned with the
 * members, calculating inserted or changed members again. Whole results are never stored:
 * EachResult, Result and TracedResult calculate them again from the cells with set_, and the
 * writers stream them out one at a time. WriteMemberReports may spread RTF reports over worker
 * threads, yet reports them on the calling thread in member order.
 */
#include "project/document.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <utility>

#include "conversion/export_names.h"
#include "project/edition_compare.h"
#include "project/member_calculator.h"
#include "project/parameter_set.h"
#include "project/report_names.h"
#include "project/results_table.h"
#include "project/row_numbers.h"
#include "project/summary_writer.h"
#include "project/workbook_reader.h"
#include "report/calculation_report.h"
#include "text/trim.h"

namespace project {
namespace {

namespace fs = std::filesystem;

// Report writers at most: enough to overlap the waits for the disk.
constexpr std::size_t kWriterThreads = 8;

// Bundles the three parts of a result that the calculation report is written from.
calc::GoverningCover CoverOf(const MemberResult& r) {
    return {r.classes, r.governing, r.record};
}

// The calculated members (indices), in order: the members that get a report.
std::vector<std::size_t> CalculatedMembers(const std::vector<CompactResult>& results) {
    // NameMemberReports and WriteMemberReports both derive this list, so names[k] belongs to
    // members[k] while results_ is unchanged between the two calls.
    std::vector<std::size_t> calculated;
    for (std::size_t i = 0; i < results.size(); ++i) {
        if (results[i].ok) {
            calculated.push_back(i);
        }
    }
    return calculated;
}

// Asks the export planner which format the name maps to.
bool IsRtfName(const fs::path& name) {
    return conversion::PlanExport(name, 1).format == conversion::ReportFormat::Rtf;
}

// Writes member `member`'s report to its planned name through conversion::WriteDocument, the
// name claimed first unless the run replaces; a failure comes back as the report's error. A
// claim left unused (a failure, the report kept as RTF beside it) is removed.
WrittenReport WriteOneReport(const Project& project, const MemberResult& result, std::size_t member,
                             const fs::path& planned, const ReportWriting& how) {
    WrittenReport told;
    fs::path name = planned;
    try {
        if (!how.replace) {
            // From here on the report is written under the name ClaimReportName returned, which
            // may differ from the planned one.
            name = ClaimReportName(planned);
        }
        const report::MemberHeading heading = MemberReportHeading(project, member);
        const conversion::WordExportResult done = conversion::WriteDocument(
            conversion::PlanExport(name, 1),
            [&](const fs::path& rtf) {
                report::WriteCalculationReport(CoverOf(result), how.date, heading, rtf);
            },
            how.converting);
        told.file = done.file;
        told.converted = done.converted;
        told.officeMissing = done.officeMissing;
    } catch (const std::exception& e) {
        // On failure, file names the attempted path so the caller can report it.
        told.file = name;
        told.error = e.what();
    }
    if (!how.replace && (!told.error.empty() || !told.converted)) {
        RemoveUnusedClaims({name});
    }
    return told;
}

}  // namespace

void Document::Read(const fs::path& tableFile) {
    // Extensions are compared in lower case, so .JSON and .json are read alike.
    if (IsWorkbookName(tableFile) || text::LowerAscii(tableFile.extension().string()) == ".json") {
        Adopt(ReadTableRows(tableFile));
    } else {
        // A CSV table is read record by record into members reserved at once: a large building
        // then never holds its whole grid of cell texts beside its members.
        TableRows table;
        StreamTableRows(
            tableFile,
            [&table](project::Project& head, std::size_t members) {
                table.project = std::move(head);
                table.project.members.reserve(members);
                table.rows.reserve(members);
                return true;
            },
            [&table](Member&& member, int row) {
                table.project.members.push_back(std::move(member));
                table.rows.push_back(row);
            });
        Adopt(std::move(table));
    }
    // Reached only when reading succeeded; on a throw, neither the table nor the set has changed.
    // A null set stands for the built-in one.
    set_.reset();
}

void Document::Adopt(TableRows table) {
    // Rows of another count cannot be matched to the members, so they are numbered as the written
    // table would be.
    if (table.rows.size() != table.project.members.size()) {
        table.rows = WrittenRows(table.project);
    }
    table_ = std::move(table);
    results_.clear();
}

void Document::Adopt(TableRows table, std::shared_ptr<const calc::DesignParameters> set,
                     std::vector<MemberResult> results) {
    Adopt(std::move(table));
    set_ = std::move(set);
    // A result list of the wrong length is discarded, and every member is calculated under the
    // current comparing_ flag rather than under whatever the given results held.
    if (results.size() == table_.project.members.size()) {
        AdoptResults(results);
    } else {
        Calculate(comparing_);
    }
}

MemberResult Document::Traced(const Member& member) const {
    return comparing_ ? CompareMember(member, set_) : CalculateMember(member, set_);
}

CompactResult Document::CalculateOne(const Member& member) const {
    return Compact(Traced(member));
}

MemberResult Document::TracedResult(std::size_t i) const {
    return Traced(table_.project.members[i]);
}

MemberResult Document::Result(std::size_t i) const {
    MemberResult result = TracedResult(i);
    ForgetTrace(result);
    return result;
}

void Document::EachResult(const std::function<void(std::size_t, const MemberResult&)>& take) const {
    // Empty results mean the document has not been calculated, so nothing is handed out even when
    // members exist.
    if (results_.empty()) {
        return;
    }
    // Repeated members (a storey's walls and slabs) are calculated once.
    MemberCalculator calculator(set_);
    const auto& members = table_.project.members;
    for (std::size_t i = 0; i < members.size(); ++i) {
        if (comparing_) {
            // Comparing bypasses the calculator's reuse: each member goes through CompareMember.
            MemberResult result = CompareMember(members[i], set_);
            ForgetTrace(result);
            take(i, result);
        } else {
            take(i, calculator.Calculate(members[i]));
        }
    }
}

std::vector<MemberResult> Document::Results() const {
    std::vector<MemberResult> results;
    // After Calculate, results_ holds one entry per member, so this reserves exactly.
    results.reserve(results_.size());
    EachResult([&results](std::size_t, const MemberResult& result) {
        results.push_back(result);
        // Stripped on the copy, because the calculator's result may still carry its trace.
        ForgetTrace(results.back());
    });
    return results;
}

void Document::AdoptResults(const std::vector<MemberResult>& results) {
    results_.clear();
    results_.reserve(results.size());
    for (const MemberResult& result : results) {
        results_.push_back(Compact(result));
    }
}

void Document::SetComparing(bool on) {
    comparing_ = on;
    for (std::size_t i = 0; i < results_.size(); ++i) {
        // Turning it off only trims the kept results. Turning it on calculates again only those
        // without the comparison. Before Calculate, only the flag changes.
        if (!on) {
            results_[i].ForgetComparison();
        } else if (!results_[i].compared) {
            results_[i] = CalculateOne(table_.project.members[i]);
        }
    }
}

void Document::ChangeMember(std::size_t i, const std::function<void(Member&)>& change) {
    change(table_.project.members[i]);
    // Only this member is calculated again, under the comparing flag in force.
    results_[i] = CalculateOne(table_.project.members[i]);
}

void Document::InsertMembers(std::size_t at, std::vector<Member> members,
                             std::vector<int> sheetRows) {
    // Calculated before the insert, because moving the members into the table leaves these
    // elements moved-from.
    std::vector<CompactResult> results;
    results.reserve(members.size());
    for (const Member& member : members) {
        results.push_back(CalculateOne(member));
    }
    const auto place = static_cast<std::ptrdiff_t>(at);
    const std::size_t count = members.size();
    auto& all = table_.project.members;
    all.insert(all.begin() + place, std::make_move_iterator(members.begin()),
               std::make_move_iterator(members.end()));
    results_.insert(results_.begin() + place, std::make_move_iterator(results.begin()),
                    std::make_move_iterator(results.end()));
    // A matching count means an undone removal that restores the old rows. Otherwise the new
    // members get fresh numbering.
    if (sheetRows.size() == count) {
        RestoreRows(table_.rows, at, sheetRows);
    } else {
        InsertRows(table_.rows, at, count, table_.project);
    }
}

std::vector<Member> Document::RemoveMembers(std::size_t at, std::size_t count,
                                            std::vector<int>* removedRows) {
    const auto place = static_cast<std::ptrdiff_t>(at);
    const auto span = static_cast<std::ptrdiff_t>(count);
    auto& all = table_.project.members;
    // The members are moved out before the erase. removedRows is copied before RemoveRows
    // renumbers what is left.
    std::vector<Member> removed(std::make_move_iterator(all.begin() + place),
                                std::make_move_iterator(all.begin() + place + span));
    all.erase(all.begin() + place, all.begin() + place + span);
    results_.erase(results_.begin() + place, results_.begin() + place + span);
    if (removedRows != nullptr) {
        removedRows->assign(table_.rows.begin() + place, table_.rows.begin() + place + span);
    }
    RemoveRows(table_.rows, at, count);
    return removed;
}

void Document::MoveMembers(std::size_t first, std::size_t count, std::ptrdiff_t delta) {
    // With first 2, count 3 and delta 1, the block moves to 3..5 and the element at 5 moves to 2.
    // With delta -1 it moves to 1..3, and the element at 1 moves to 4. A delta of 0 rotates
    // nothing.
    const auto rotate = [&](auto& v) {
        const auto begin = v.begin() + static_cast<std::ptrdiff_t>(first);
        const auto end = begin + static_cast<std::ptrdiff_t>(count);
        if (delta > 0) {
            std::rotate(begin, end, end + delta);
        } else {
            std::rotate(begin + delta, begin, end);
        }
    };
    // table_.rows is left alone, so the rows keep their places.
    rotate(table_.project.members);
    rotate(results_);
}

void Document::SetParameters(std::string parametri,
                             std::shared_ptr<const calc::DesignParameters> set,
                             std::string izdanje) {
    table_.project.parametri = std::move(parametri);
    table_.project.izdanje = std::move(izdanje);
    set_ = std::move(set);
    // Every member is calculated again, under the current comparing_ flag.
    Calculate(comparing_);
}

void Document::NumberRowsAsWritten() {
    table_.rows = WrittenRows(table_.project);
}

SetChoice Document::ChooseSet(const fs::path& option, const fs::path& tableFile) {
    TableParameterSet chosen = LoadTableParameterSet(option, table_.project, tableFile);
    // On an error set_ is kept. On success the new set replaces it, but nothing is calculated: the
    // results stay those of the old set until Calculate.
    if (!chosen.load.error.empty()) {
        return {std::move(chosen.load.error), {}};
    }
    set_ = std::move(chosen.load.set);
    return {{}, std::move(chosen.notes)};
}

bool Document::Calculate(bool compare, const StepCallback& step) {
    // The flag is set even if the run is stopped.
    comparing_ = compare;
    const auto& members = table_.project.members;
    std::vector<CompactResult> results;
    results.reserve(members.size());
    // Repeated members (a storey's walls and slabs) are calculated once.
    MemberCalculator calculator(set_);
    for (const Member& member : members) {
        results.push_back(compare ? CalculateOne(member) : Compact(calculator.Calculate(member)));
        // A stop discards the previous results_ as well as the partial ones.
        if (step && !step(results.size(), members.size())) {
            results_.clear();
            return false;
        }
    }
    results_ = std::move(results);
    return true;
}

std::size_t Document::FailedCount() const {
    // Counts only kept results, so it gives 0 before Calculate.
    return static_cast<std::size_t>(std::count_if(results_.begin(), results_.end(),
                                                  [](const CompactResult& r) { return !r.ok; }));
}

std::vector<fs::path> Document::NameMemberReports(const fs::path& folder,
                                                  std::string_view extension, bool replace) const {
    std::vector<std::string> oznake;
    for (const std::size_t i : CalculatedMembers(results_)) {
        oznake.push_back(table_.project.members[i].oznaka);
    }
    return PlanMemberReportNames(oznake, folder, extension, replace);
}

conversion::WordExportResult Document::WriteSummary(const conversion::ExportPlan& plan,
                                                    std::string_view date,
                                                    const std::function<void()>& converting) const {
    return conversion::WriteDocument(
        plan,
        [&](const fs::path& rtf) {
            // Member by member, each result calculated again for its row alone.
            SummaryWriter writer(table_.project, date, rtf, set_.get());
            EachResult([&](std::size_t i, const MemberResult& result) {
                writer.Add(table_.project.members[i], result);
            });
            writer.Finish();
        },
        converting);
}

void Document::WriteResults(const fs::path& file) const {
    // Row by row, each member's result calculated again for its row alone.
    const auto& members = table_.project.members;
    // The comparison columns are written when any member carries the comparison.
    const bool comparison = std::any_of(results_.begin(), results_.end(),
                                        [](const CompactResult& r) { return r.compared; });
    ResultsTableWriter writer(table_.project, file, set_.get(), comparison, members.size());
    // Before Calculate, each member gets a row without results. EachResult then hands out nothing,
    // and after Calculate this loop adds nothing.
    if (results_.empty()) {
        for (const Member& member : members) {
            writer.Add(member, nullptr);
        }
    }
    EachResult([&](std::size_t i, const MemberResult& result) { writer.Add(members[i], &result); });
    writer.Finish();
}

MemberReportsRun Document::WriteMemberReports(const std::vector<fs::path>& names,
                                              const ReportWriting& how) const {
    const std::vector<std::size_t> members = CalculatedMembers(results_);
    // Extra names are ignored; with fewer names, only the first members get reports.
    const std::size_t count = std::min(members.size(), names.size());
    std::vector<WrittenReport> reports(count);
    // Each slot is stored with release and loaded with acquire, so the calling thread sees
    // reports[i] complete once its flag reads true.
    std::vector<std::atomic<bool>> finished(count);
    std::atomic<std::size_t> next{0};
    std::atomic<std::size_t> done{0};
    std::atomic<bool> stop{false};
    // Writes the next report not yet taken; false when none is left or the run stops.
    const auto writeNext = [&] {
        // The atomic increment hands each index to exactly one thread, and every call after the
        // last index returns false.
        const std::size_t i = next++;
        // An index taken after a stop is left unwritten, so its slot never finishes.
        if (i >= count || stop) {
            return false;
        }
        reports[i] =
            WriteOneReport(table_.project, TracedResult(members[i]), members[i], names[i], how);
        reports[i].member = members[i];
        finished[i].store(true, std::memory_order_release);
        ++done;
        return true;
    };
    MemberReportsRun run;
    std::size_t told = 0;
    const auto tellOne = [&](std::size_t i) {
        if (how.written) {
            how.written(reports[i].member, reports[i]);
        }
        run.reports.push_back(std::move(reports[i]));
    };
    // Tells the reports finished in member order, on this thread, counting each.
    const auto tell = [&] {
        // Stops at the first unfinished slot, so written is called in member order even when later
        // reports finish first.
        while (told < count && finished[told].load(std::memory_order_acquire)) {
            tellOne(told++);
            // A false step after the last report does not count as a cancellation.
            if (!stop && how.step && !how.step(told, count) && told < count) {
                stop = true;
                run.cancelled = true;
            }
        }
    };
    // Threads are used only when every name is RTF, so Word and PDF conversions stay on one
    // thread.
    const bool parallel = how.parallel && std::all_of(names.begin(), names.end(), IsRtfName);
    // hardware_concurrency may return 0, which the clamp raises to 1; at most kWriterThreads run.
    const std::size_t threads =
        parallel ? std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, kWriterThreads)
                 : 1;
    if (threads < 2 || count < 2) {
        // One after the other on this thread: the office's conversions stay on it.
        while (writeNext()) {
            tell();
        }
    } else {
        std::vector<std::thread> workers;
        // No more workers than reports.
        for (std::size_t k = 0; k < std::min(threads, count); ++k) {
            workers.emplace_back([&] {
                while (writeNext()) {
                }
            });
        }
        // Polls every 20 ms, telling finished reports while the workers run, and stops polling
        // once all are done or step stopped the run.
        while (done < count && !stop) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            tell();
        }
        for (auto& w : workers) {
            w.join();
        }
        // Tells the reports that finished after the last poll, now that every worker has joined.
        tell();
        // After a stop, reports finished beyond one left unwritten are whole files too.
        for (std::size_t i = told; i < count; ++i) {
            if (finished[i]) {
                tellOne(i);
            }
        }
    }
    return run;
}

}  // namespace project
