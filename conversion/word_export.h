#pragma once

// The Word path of the report export: the temporary RTF report, its conversion into the
// chosen Word file, and the RTF kept in its place when the conversion fails. Existing files
// other than the chosen report file are never replaced or deleted.

#include <filesystem>
#include <functional>
#include <memory>
#include <string_view>

#include "conversion/export_names.h"

namespace conversion {

// The two Windows-1250 lines of the message after a failed conversion; the third line is the
// full name of the RTF file that holds the report. When the office suite is not installed the
// first line is kOfficeMissingLine instead, naming LibreOffice Writer and how to install it.
// These are the one home of the no-office message: every path that tells a failed conversion
// (the windows, the command line) takes its line from FallbackReasonLine.
extern const std::string_view kWordUnavailableLine;
extern const std::string_view kOfficeMissingLine;
extern const std::string_view kSavedAsRtfLine;

// The temporary RTF file of one export. Claims plan.temporaryFile, or when something stands
// there already the first free "<name>_privremeno (n).rtf", by creating it empty and
// exclusively; a file it finds is never touched. Whatever it still holds when it is destroyed
// (a report whose export was abandoned by an error) is removed.
class TemporaryReportFile {
public:
    // Throws text::FileError when the folder takes no new file (read-only, missing, full).
    explicit TemporaryReportFile(const ExportPlan& plan);
    ~TemporaryReportFile();
    TemporaryReportFile(const TemporaryReportFile&) = delete;
    TemporaryReportFile& operator=(const TemporaryReportFile&) = delete;

    // The name claimed: write the RTF report here.
    const std::filesystem::path& Path() const { return path_; }

    // Removes the file now and lets go of it; a failed removal is not reported.
    void Remove() noexcept;

    // Lets go of the file without removing it (it has been moved or must stay).
    void Release() noexcept { held_ = false; }

private:
    std::filesystem::path path_;
    bool held_ = true;
};

struct WordExportResult {
    bool converted = false;      // the Word file was written
    std::filesystem::path file;  // the file that now holds the report
    bool officeMissing = false;  // not converted because the office suite is not installed
};

// The first line of the message after a failed conversion (see kOfficeMissingLine).
std::string_view FallbackReasonLine(const WordExportResult& done);

// Has Word convert the report in temporary into plan.reportFile (format plan.saveFormat).
// Converted: the temporary file is removed and file is plan.reportFile. Not converted: the
// temporary file becomes plan.fallbackFile, or when something stands there the first free
// "<name> (n).rtf", and file names it; should even that move fail, the report stays under the
// temporary name and file names that. Table rows the RTF marks to repeat at the top of every
// page (\trhdr) are marked so in a DOCX after the conversion, and a PDF is then printed from
// such a DOCX (two conversions, the DOCX claimed beside the report under a free
// "<name>_privremeno.docx" and removed); the office drops that mark when it reads RTF. Never
// throws.
WordExportResult ConvertTemporaryReport(TemporaryReportFile& temporary, const ExportPlan& plan);

// Writes one document in the format plan asks for, the one path of both windows and the
// command line. writeRtf writes the whole RTF document to the path it is given (and throws on
// failure). An RTF plan is written straight to plan.reportFile; a DOCX, DOC or PDF plan goes
// through a TemporaryReportFile that the office converts, the RTF being kept when that fails
// (ConvertTemporaryReport). converting, when given, is called once just before the conversion
// starts (the windows raise the hourglass there). Gives the file that holds the document and
// whether the chosen format was reached. Throws what writeRtf throws, and text::FileError when
// the folder takes no temporary file; nothing is then left behind.
WordExportResult WriteDocument(
    const ExportPlan& plan, const std::function<void(const std::filesystem::path& rtf)>& writeRtf,
    const std::function<void()>& converting = {});

// WriteDocument in two steps, for a document whose RTF is written while its content comes:
// the file to write the RTF to (plan.reportFile for an RTF plan, else a TemporaryReportFile
// claimed now), then Finish, which converts it as WriteDocument does. An export destroyed
// before Finish leaves no temporary file behind.
class DocumentExport {
public:
    // Throws text::FileError when the folder takes no temporary file.
    explicit DocumentExport(const ExportPlan& plan);
    ~DocumentExport();
    DocumentExport(const DocumentExport&) = delete;
    DocumentExport& operator=(const DocumentExport&) = delete;

    // Where the whole RTF document is to be written before Finish.
    const std::filesystem::path& RtfFile() const;
    // Converts the RTF written (converting called just before, as in WriteDocument) and gives
    // the file that holds the document. Never throws.
    WordExportResult Finish(const std::function<void()>& converting = {});

private:
    ExportPlan plan_;
    std::unique_ptr<TemporaryReportFile> temporary_;
};

}  // namespace conversion
