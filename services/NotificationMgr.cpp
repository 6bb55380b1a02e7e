#include "services/NotificationMgr.h"

namespace VexaFramework {

NotificationMgr::NotificationMgr(GameMgr* owner) : gameMgr(owner) {}

}  // namespace VexaFramework
