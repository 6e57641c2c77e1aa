/*
 * Builds the Croatian sentence a FileError carries, from the operation, the file name and an errno
 * value. The sentence picks a verb for reading or writing, puts the file in Croatian quotation
 * marks, and ends with the reason CroatianReason gives. Related errno values share one phrase, and
 * unlisted ones fall back to a numbered text.
 */
#include "text/file_error.h"

#include <cerrno>

namespace text {
namespace {

std::string Message(FileError::Operation op, const std::filesystem::path& file, int errorNumber) {
    // Any operation other than Read is worded as saving.
    const char* verb = op == FileError::Operation::Read ? "pročitati" : "spremiti";
    return "Datoteku \u201E" + file.string() + "\u201C nije moguće " + verb + ": " +
           CroatianReason(errorNumber) + ".";
}

}  // namespace

FileError::FileError(Operation op, const std::filesystem::path& file, int errorNumber)
    : std::runtime_error(Message(op, file, errorNumber)), file_(file), errorNumber_(errorNumber) {}

std::string CroatianReason(int errorNumber) {
    switch (errorNumber) {
        case ENOENT:
            return "mapa ili datoteka ne postoji";
        case EACCES:
        case EPERM:
            return "pristup nije dopušten";
        case EROFS:
            return "medij je zaštićen od pisanja";
        case ENOSPC:
        case EDQUOT:
            return "na disku nema dovoljno mjesta";
        case EEXIST:
            return "datoteka tog naziva već postoji";
        case EISDIR:
            return "naziv pripada mapi, a ne datoteci";
        case ENOTDIR:
            return "dio putanje nije mapa";
        case ENAMETOOLONG:
            return "naziv je predug";
        case EIO:
            return "pogreška ulaza/izlaza na mediju";
        case EBUSY:
        case ETXTBSY:
            return "datoteka je zauzeta";
        case EMFILE:
        case ENFILE:
            return "otvoreno je previše datoteka";
        case EFBIG:
            return "datoteka je prevelika";
        default:
            // An unlisted value such as 22 gives "pogreška sustava br. 22".
            return "pogreška sustava br. " + std::to_string(errorNumber);
    }
}

}  // namespace text
