/*
 * Loads the demonstration template and hands it to the scene loader; a missing or invalid template
 * is logged and gives false.
 */
#include "app/DemoScene.h"

#include "platform/assets/SceneLoader.h"
#include "platform/assets/Template.h"
#include "platform/core/Log.h"

using namespace Platform;

bool DemoScene::Build() {
    auto tpl = Template::FromFile("Demo/DemoScene");
    if (!tpl || !tpl->valid()) {
        Log::Error("Demo scene template \"Demo/DemoScene\" is missing or broken");
        return false;
    }
    return SceneLoader::BuildScene(*tpl);
}
