// Starts a warm office, prints its process and the run's private folder once it is ready, then
// waits to be killed: the program that the office must not outlive.
#include <unistd.h>

#include <chrono>
#include <iostream>

#include "office/run_folder.h"
#include "office/warm_instance.h"
#include "office/warm_office.h"
#include "office/word_server.h"

int main() {
    office::RegisterOfficeServer();
    office::StartWarmOffice();
    const pid_t pid = office::WarmOffice::Instance().WaitUntilReady(std::chrono::seconds(90));
    std::cout << pid << ' ' << office::RunFolder::Instance().Path().string() << std::endl;
    if (pid == 0) {
        return 1;
    }
    for (;;) {
        ::pause();
    }
}
