#pragma once

// The summary of a table run that keeps no member: started when the table's head is read,
// one row per member as it is calculated, finished (and converted for Word and PDF) at the end.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "calc/parameters.h"
#include "conversion/word_export.h"
#include "project/member.h"
#include "project/summary_writer.h"

namespace cli {

// The first failure (a folder that takes no file, the disk full) is kept as its message
// (Croatian, UTF-8) and ends the summary: what was started is removed and Finish gives nothing.
class StreamedSummary {
public:
    // name: the --summary file as given (its extension chooses RTF, DOCX, DOC or PDF); date:
    // Windows-1250 (the run's short date).
    StreamedSummary(std::filesystem::path name, std::string date);
    ~StreamedSummary();
    StreamedSummary(const StreamedSummary&) = delete;
    StreamedSummary& operator=(const StreamedSummary&) = delete;

    // Starts the file and writes its head; head must live until Finish (its members are not
    // read), set as project::SummaryWriter takes it.
    void Start(const project::Project& head, const calc::DesignParameters* set);
    // The next member's row.
    void Add(const project::Member& member, const project::MemberResult& result);
    // Puts the summary at its place (converting called before the office converts it); gives
    // what conversion::WriteDocument gives, nothing after a failure (Error()).
    std::optional<conversion::WordExportResult> Finish(const std::function<void()>& converting);
    const std::string& Error() const { return error_; }

private:
    void Fail(const std::exception& e);

    std::filesystem::path name_;
    std::string date_;
    std::unique_ptr<conversion::DocumentExport> export_;
    std::unique_ptr<project::SummaryWriter> writer_;
    std::string error_;
};

}  // namespace cli
