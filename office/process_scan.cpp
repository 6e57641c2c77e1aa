/*
 * Answers questions about processes by reading /proc text files whole; an unreadable file comes
 * back empty, which each caller treats as no process or no match. Start time and state come from
 * the stat line, split after the command name. Sockets are matched by inode between /proc/net/unix
 * and a process's fd links. The argument search walks the numbered /proc entries owned by this
 * user.
 */
#include "office/process_scan.h"

#include <sys/stat.h>
#include <unistd.h>

#include <charconv>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

namespace office {
namespace {

namespace fs = std::filesystem;

std::string ReadProcFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::string ProcPath(pid_t pid, const char* entry) {
    return "/proc/" + std::to_string(pid) + "/" + entry;
}

// The fields of /proc/<pid>/stat after the command name, which may itself hold spaces and
// parentheses: field 3 (the state) comes first.
std::vector<std::string> StatFieldsAfterName(pid_t pid) {
    const std::string stat = ReadProcFile(ProcPath(pid, "stat"));
    // The last parenthesis closes the name: for "12 (a) b) S 1" the fields are S and 1.
    const auto close = stat.rfind(')');
    std::vector<std::string> fields;
    if (close == std::string::npos) {
        return fields;
    }
    std::istringstream rest(stat.substr(close + 1));
    for (std::string field; rest >> field;) {
        fields.push_back(field);
    }
    return fields;
}

// The inode and path of each bound local socket whose path contains part, from
// /proc/net/unix ("Num RefCount Protocol Flags Type St Inode Path").
std::vector<std::pair<std::string, std::string>> BoundSockets(std::string_view part) {
    std::vector<std::pair<std::string, std::string>> found;
    std::istringstream table(ReadProcFile("/proc/net/unix"));
    std::string line;
    std::getline(table, line);  // the header
    while (std::getline(table, line)) {
        std::istringstream fields(line);
        std::string skip, inode, path;
        // Skips Num through St; an unbound socket has no path column, so reading path fails and
        // its line is dropped.
        for (int i = 0; i < 6; ++i) {
            fields >> skip;
        }
        if (fields >> inode >> path && path.find(part) != std::string::npos) {
            found.emplace_back(inode, path);
        }
    }
    return found;
}

bool IsNumber(const std::string& s) {
    return !s.empty() && s.find_first_not_of("0123456789") == std::string::npos;
}

}  // namespace

std::uint64_t ProcessStartTime(pid_t pid) {
    const std::vector<std::string> fields = StatFieldsAfterName(pid);
    // State is field 3, start time field 22.
    if (fields.size() < 20 || fields[0] == "Z" || fields[0] == "X") {
        return 0;
    }
    std::uint64_t start = 0;
    const std::string& text = fields[19];
    // Text that is not a number leaves start at 0, the same as no process.
    std::from_chars(text.data(), text.data() + text.size(), start);
    return start;
}

bool ProcessStopped(pid_t pid) {
    const std::vector<std::string> fields = StatFieldsAfterName(pid);
    // T is a signal stop, t a tracer stop.
    return !fields.empty() && (fields[0] == "T" || fields[0] == "t");
}

std::vector<std::string> SocketPathsOf(pid_t pid, std::string_view part) {
    const auto bound = BoundSockets(part);
    std::vector<std::string> paths;
    if (bound.empty()) {
        return paths;
    }
    std::error_code ec;
    for (fs::directory_iterator it(ProcPath(pid, "fd"), ec), end; !ec && it != end;
         it.increment(ec)) {
        std::error_code linkError;
        // A socket descriptor links to "socket:[inode]"; a link that cannot be read matches
        // nothing.
        const std::string target = fs::read_symlink(it->path(), linkError).string();
        for (const auto& [inode, path] : bound) {
            if (!linkError && target == "socket:[" + inode + "]") {
                paths.push_back(path);
            }
        }
    }
    return paths;
}

bool SocketInUse(std::string_view path) {
    for (const auto& [inode, bound] : BoundSockets(path)) {
        // BoundSockets matches by substring, so only an exact path counts; a file left by a dead
        // process has no row in the table.
        if (bound == path) {
            return true;
        }
    }
    return false;
}

std::vector<pid_t> ProcessesWithArgument(std::string_view needle) {
    std::vector<pid_t> found;
    const uid_t me = ::getuid();
    std::error_code ec;
    for (fs::directory_iterator it("/proc", ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        struct stat info {};
        // The owner of /proc/<pid> is the process's user, so processes of other users are skipped
        // without reading them.
        if (!IsNumber(name) || ::stat(it->path().c_str(), &info) != 0 || info.st_uid != me) {
            continue;
        }
        const pid_t pid = static_cast<pid_t>(std::stol(name));
        if (pid == ::getpid()) {
            continue;
        }
        const std::string cmdline = ReadProcFile(ProcPath(pid, "cmdline"));
        std::string_view rest = cmdline;
        // cmdline holds the arguments separated by NUL bytes; each is searched alone, so needle
        // never matches across two, and the break lists a pid once.
        while (!rest.empty()) {
            const auto argumentEnd = rest.find('\0');
            if (rest.substr(0, argumentEnd).find(needle) != std::string_view::npos) {
                found.push_back(pid);
                break;
            }
            rest = argumentEnd == std::string_view::npos ? std::string_view()
                                                         : rest.substr(argumentEnd + 1);
        }
    }
    return found;
}

}  // namespace office
