/*
 * Stamps the start time from which GameMgr::OnApplicationQuit works out the session length.
 */
#include "framework/GeneralVariables.h"

#include "platform/core/Time.h"

namespace VexaFramework {

GeneralVariables::GeneralVariables(GameMgr* owner) : gameMgr(owner), markTimeEnterGame(Platform::Time::time()) {}

}  // namespace VexaFramework
