#pragma once

// The private folder of one program run: the office suite's profile, its temporary files, the
// copies of the documents being converted and the document a warm office holds open. It
// names its owner (process and start time) so that a later run can tell a folder left by a
// killed run from one of a run still going, and lists the office's sockets made for it.

#include <filesystem>
#include <mutex>
#include <string>

namespace office {

class RunFolder {
public:
    // The one folder of the process.
    static RunFolder& Instance();

    RunFolder(const RunFolder&) = delete;
    RunFolder& operator=(const RunFolder&) = delete;
    // Removes the folder with everything in it, and the sockets listed.
    ~RunFolder();

    // The folder, made with its owner file on first call; empty when it cannot be made.
    std::filesystem::path Path();

    // The folder for the office suite's temporary files (its TMPDIR), made on first call;
    // empty when it cannot be made.
    std::filesystem::path TemporaryFiles();

    // Notes a socket the office made for this run, to be removed with the folder.
    void RecordSocket(const std::string& path);

    // Removes the socket files noted, except one a live office still listens on.
    void RemoveStaleSockets();

private:
    RunFolder() = default;

    std::mutex mutex_;
    std::filesystem::path folder_;
};

// Removes what runs of this program that are gone (killed, crashed) left in the temporary
// folder: office processes still working on their profile, the office's sockets, and their
// private folders. Folders of runs still going, of other users, or without an owner file are
// left alone.
void SweepLeftovers();

}  // namespace office
