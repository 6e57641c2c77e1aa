// Starts a warm office and, once it is ready, prints its process and the run's private folder.
// Without an argument it then waits to be killed: the program that the office must not
// outlive. With "leave-while-starting" or "leave-when-ready" it ends normally instead, with a
// Qt application object as the window has, at once or once the office is ready: the office's
// thread must be over before the program's statics go.
#include <unistd.h>

#include <QCoreApplication>
#include <chrono>
#include <iostream>
#include <optional>
#include <string>

#include "office/run_folder.h"
#include "office/warm_instance.h"
#include "office/warm_office.h"
#include "office/word_server.h"

int main(int argc, char* argv[]) {
    const std::string mode = argc > 1 ? argv[1] : "";
    std::optional<QCoreApplication> app;
    if (!mode.empty()) {
        app.emplace(argc, argv);
    }
    office::RegisterOfficeServer();
    office::StartWarmOffice();
    if (mode == "leave-while-starting") {
        return 0;
    }
    const pid_t pid = office::WarmOffice::Instance().WaitUntilReady(std::chrono::seconds(90));
    std::cout << pid << ' ' << office::RunFolder::Instance().Path().string() << std::endl;
    if (pid == 0) {
        return 1;
    }
    if (mode == "leave-when-ready") {
        return 0;
    }
    for (;;) {
        ::pause();
    }
}
