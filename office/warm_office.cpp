#include "office/warm_office.h"

namespace office {

void StartWarmOffice() {}

}  // namespace office
