/*
 * Drives the Word automation server through one conversion. The server is created, hidden and kept
 * from raising alerts. Its Documents collection opens the source, which is saved under the target
 * name and format and then closed. Quit is asked for whenever creation succeeded, whether or not a
 * later step threw. A creation failure is sorted by its reason into NotInstalled or Failed, and
 * every later failure is Failed. ConvertWithWord reduces that outcome to true only for Converted.
 */
#include "conversion/word_conversion.h"

#include <array>

#include "automation/automation.h"
#include "automation/native_utf16.h"

namespace conversion {
namespace {

using automation::CallMember;
using automation::DispatchPtr;
using automation::InvokeKind;
using automation::Variant;

// The single value goes to the property put as a one-element span.
void Put(automation::Dispatch& object, const char* name, const Variant& value) {
    CallMember(object, name, InvokeKind::PropertyPut, std::span(&value, 1));
}

// Word is told to quit without saving; whatever it answers changes nothing.
void QuitQuietly(automation::Dispatch& word) noexcept {
    try {
        const std::array args{Variant(false)};
        CallMember(word, "Quit", InvokeKind::Method, args);
    } catch (...) {
    }
}

}  // namespace

bool ConvertWithWord(const std::filesystem::path& sourceRtf,
                     const std::filesystem::path& targetFile, std::int32_t fileFormat) {
    return ConvertWithWordOutcome(sourceRtf, targetFile, fileFormat) == WordOutcome::Converted;
}

WordOutcome ConvertWithWordOutcome(const std::filesystem::path& sourceRtf,
                                   const std::filesystem::path& targetFile,
                                   std::int32_t fileFormat) {
    bool result = false;
    DispatchPtr word;
    try {
        // When creation throws, no server was started, so there is nothing to quit and the
        // function returns at once.
        word = automation::CreateObject("Word.Application");
    } catch (const automation::AutomationError& e) {
        return e.GetReason() == automation::AutomationError::Reason::ServerNotInstalled
                   ? WordOutcome::NotInstalled
                   : WordOutcome::Failed;
    } catch (...) {
        return WordOutcome::Failed;
    }

    try {
        Put(*word, "Visible", Variant(false));
        // With alerts off, the hidden server raises no prompts that would wait for an answer
        // nobody can give.
        Put(*word, "DisplayAlerts", Variant(std::int32_t{0}));

        // Names and format pass by reference: each argument points at the variant that
        // holds its value, and those variants live until the call is over.
        Variant sourceName(automation::PathToUtf16(sourceRtf));
        Variant targetName(automation::PathToUtf16(targetFile));
        Variant format(fileFormat);

        const DispatchPtr documents =
            CallMember(*word, "Documents", InvokeKind::MethodOrPropertyGet).AsObject();
        const std::array openArgs{Variant::ByRef(sourceName)};
        const DispatchPtr document =
            CallMember(*documents, "Open", InvokeKind::Method, openArgs).AsObject();
        const std::array saveArgs{Variant::ByRef(targetName), Variant::ByRef(format)};
        CallMember(*document, "SaveAs", InvokeKind::Method, saveArgs);
        // SaveAs has already written the target, so the document is closed with false, asking for
        // no further save.
        const std::array closeArgs{Variant(false)};
        CallMember(*document, "Close", InvokeKind::Method, closeArgs);
        result = true;
    } catch (...) {
        // Any throw from the steps above ends the sequence early; the later steps, such as Close,
        // are skipped.
        result = false;
    }

    // Reached on both success and failure, so the server started above is always asked to quit
    // before returning.
    QuitQuietly(*word);
    return result ? WordOutcome::Converted : WordOutcome::Failed;
}

}  // namespace conversion
