#pragma once

// The objects of the "Word.Application" server: the application, its documents collection
// and an open document.

#include <memory>

#include "automation/automation.h"

namespace office {

struct OfficeSession;

// A new application object over session. Members: Visible (boolean property), DisplayAlerts
// (32-bit integer property), Documents (the collection, read-only), Quit([SaveChanges]).
automation::DispatchPtr MakeOfficeApplication(std::shared_ptr<OfficeSession> session);

}  // namespace office
