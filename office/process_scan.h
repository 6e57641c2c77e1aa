#pragma once

// What /proc tells about processes of this user: whether one still runs (the same one, not a
// later process that got its number), whether it is stopped, and which local sockets it holds.

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace office {

// When pid started, in clock ticks since boot; 0 when there is no such process (or it is a
// zombie). With the pid it names one process for good.
std::uint64_t ProcessStartTime(pid_t pid);

// True when pid is stopped (SIGSTOP, or halted by a tracer).
bool ProcessStopped(pid_t pid);

// The paths of the bound local (Unix) sockets that pid holds open whose path contains part.
// Empty when pid is gone or not readable.
std::vector<std::string> SocketPathsOf(pid_t pid, std::string_view part);

// True when a live socket is bound to path (a socket file left by a killed process is not).
bool SocketInUse(std::string_view path);

// The processes of this user (other than this one) with an argument that contains needle.
std::vector<pid_t> ProcessesWithArgument(std::string_view needle);

}  // namespace office
