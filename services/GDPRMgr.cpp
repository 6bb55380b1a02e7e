#include "services/GDPRMgr.h"

namespace VexaFramework {

void GDPRMgr::RequestConsendForm() {}

}  // namespace VexaFramework
