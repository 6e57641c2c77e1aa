#pragma once

#include <gtest/gtest.h>

#include <functional>

#include "platform/automation.h"

namespace platform_test {

// Runs f and gives the reason of the AutomationError it throws; a test failure when it throws
// none.
inline platform::AutomationError::Reason ReasonOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const platform::AutomationError& e) {
        return e.GetReason();
    }
    ADD_FAILURE() << "no AutomationError";
    return platform::AutomationError::Reason::CallFailed;
}

}  // namespace platform_test
