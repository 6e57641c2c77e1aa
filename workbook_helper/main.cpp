// valdorin-sloj-workbook: parses one workbook in a process of its own for the programs
// (project/workbook_helper.h). Reads the file's bytes on standard input, answers the first
// sheet's grid or the Croatian message of a refusal on standard output (project/workbook_wire.h)
// and ends with status 0; any other end (a signal, another status) tells the caller the parse
// failed.
#include <unistd.h>

#include <cerrno>
#include <string>
#include <string_view>

#include "project/workbook_parse.h"
#include "project/workbook_wire.h"

namespace {

bool ReadAll(int fd, std::string& bytes) {
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            return false;
        }
        if (got == 0) {
            return true;
        }
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t put = ::write(fd, bytes.data(), bytes.size());
        if (put < 0 && errno == EINTR) {
            continue;
        }
        if (put <= 0) {
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(put));
    }
    return true;
}

}  // namespace

int main() {
    std::string bytes;
    if (!ReadAll(STDIN_FILENO, bytes)) {
        return 1;
    }
    std::string answer;
    try {
        project::CheckWorkbookBytes(bytes);
        answer = project::EncodeGridAnswer(project::ParseWorkbook(bytes));
    } catch (const project::WorkbookError& e) {
        answer = project::EncodeRefusalAnswer(e.what());
    }
    return WriteAll(STDOUT_FILENO, answer) ? 0 : 1;
}
