#pragma once

#include <gtest/gtest.h>

#include <functional>

#include "automation/automation.h"

namespace automation_test {

// Runs f and gives the reason of the AutomationError it throws; a test failure when it throws
// none.
inline automation::AutomationError::Reason ReasonOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const automation::AutomationError& e) {
        return e.GetReason();
    }
    ADD_FAILURE() << "no AutomationError";
    return automation::AutomationError::Reason::CallFailed;
}

}  // namespace automation_test
