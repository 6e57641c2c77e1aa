/*
 * Writes the summary in steps. Start makes the export, then the summary writer that writes into
 * the export's RTF file. Add passes each member's row to the writer. Finish closes the writer,
 * then lets the export finish and convert it. Any exception goes through Fail, which keeps its
 * message and drops both, so later Add and Finish calls do nothing.
 */
#include "cli/table_summary.h"

#include <utility>

#include "conversion/export_names.h"

namespace cli {

StreamedSummary::StreamedSummary(std::filesystem::path name, std::string date)
    : name_(std::move(name)), date_(std::move(date)) {}

// The writer goes first: its temporary files stand beside the export's.
StreamedSummary::~StreamedSummary() {
    writer_.reset();
}

void StreamedSummary::Fail(const std::exception& e) {
    error_ = e.what();
    writer_.reset();
    export_.reset();
}

void StreamedSummary::Start(const project::Project& head, const calc::DesignParameters* set) {
    try {
        export_ = std::make_unique<conversion::DocumentExport>(conversion::PlanExport(name_, 1));
        writer_ = std::make_unique<project::SummaryWriter>(head, date_, export_->RtfFile(), set);
    } catch (const std::exception& e) {
        Fail(e);
    }
}

void StreamedSummary::Add(const project::Member& member, const project::MemberResult& result) {
    if (!writer_) {
        return;
    }
    try {
        writer_->Add(member, result);
    } catch (const std::exception& e) {
        Fail(e);
    }
}

std::optional<conversion::WordExportResult> StreamedSummary::Finish(
    const std::function<void()>& converting) {
    // Without a writer, either Start was never called (Error() is empty) or a failure ended the
    // summary.
    if (!writer_) {
        return std::nullopt;
    }
    try {
        writer_->Finish();
    } catch (const std::exception& e) {
        Fail(e);
        return std::nullopt;
    }
    writer_.reset();
    return export_->Finish(converting);
}

}  // namespace cli
