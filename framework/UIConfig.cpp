/*
 * Maps each listed screen name to the resource path of its template. The paths are written out
 * because they cannot be derived from the enumerators: PopupConfirmDeleteFile, for one, is stored
 * under "UI/PopupConfirmDelete".
 */
#include "framework/UIConfig.h"

namespace VexaFramework {

const std::map<UIName, std::string>& UIConfig::UIPrefabPath() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. The map is const, so callers look names up with find or at, and have to allow for a
    // name without an entry.
    static const std::map<UIName, std::string> table = {
        {UIName::UIGameplay, "UI/UIGameplay"},
        {UIName::PopupSettingGameplay, "UI/PopupSettingGameplay"},
        {UIName::UITutorial, "UI/UITutorial"},
        {UIName::PopupRate, "UI/PopupRate"},
        {UIName::UIControllHuman, "UI/UIControllHuman"},
        {UIName::UIChooseTemplate, "UI/UIChooseTemplate"},
        {UIName::UIModEditor, "UI/UIModEditor"},
        {UIName::UIScreenMobData, "UI/UIScreenModData"},
        {UIName::PopupShop, "UI/PopupShop"},
        {UIName::UIHome, "UI/UIHome"},
        {UIName::PopupSaveGroupItem, "UI/PopupSaveGroupItem"},
        {UIName::PopupConfirmOverride, "UI/PopupConfirmOverride"},
        {UIName::PopupConfirmDeleteFile, "UI/PopupConfirmDelete"},
        {UIName::PopupStore, "UI/PopupStore"},
        {UIName::PopupLogin, "UI/PopupLogin"},
        {UIName::PopupQuestAccount, "UI/PopupQuestAccount"},
        {UIName::PopupAccount, "UI/PopupAccount"},
        {UIName::PopupDetailItemStore, "UI/PopupDetailItemStore"},
        {UIName::PopupReport, "UI/PopupReport"},
        {UIName::PopupChangePass, "UI/PopupChangePass"},
        {UIName::PopupRewardGeneral, "UI/PopupRewardGeneral"},
        {UIName::PopupMaintain, "UI/PopupMaintain"},
    };
    return table;
}

}  // namespace VexaFramework
