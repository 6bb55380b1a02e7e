#include <cstdio>
#include <memory>
#include <string>

#include "app/AppTypes.h"
#include "app/Application.h"
#include "app/DemoScene.h"
#include "app/GameServices.h"
#include "framework/GameMgr.h"
#include "framework/StartupStatus.h"
#include "platform/assets/Instantiator.h"
#include "platform/assets/SceneLoader.h"
#include "platform/sdk/Sdk.h"

namespace {

/// The game begins with the loading scene, which loads "Home" and its game manager.
void StartGame() {
    auto op = Platform::SceneLoader::LoadSceneAsync("Loading");
    op->OnCompleted([op] {
        if (!op->error().empty())
            VexaFramework::StartupStatus::Fail("the loading scene could not be loaded: " + op->error());
    });
}

}  // namespace

int main(int argc, char** argv) {
    RegisterAppTypes();
    AppOptions options;
    std::string error;
    if (!AppOptions::Parse(argc, argv, options, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    if (options.help) {
        std::printf("%s\n", AppOptions::Usage().c_str());
        return 0;
    }
    // The services task of the game waits for the device's network.
    GameServices services([] { return Platform::Sdk::Device().IsReachable(); });
    VexaFramework::GameMgr::services = &services;
    Application app(options);
    int code = app.Run([&] {
        if (options.demo || options.uiDemo) {
            DemoScene::Build();
            if (options.uiDemo) Platform::Instantiator::Instantiate("Demo/UIDemo");
        } else {
            StartGame();
        }
    });
    VexaFramework::GameMgr::services = nullptr;
    // A start-up that could not complete has said why in the log and on screen.
    if (code == 0 && VexaFramework::StartupStatus::failed()) code = 3;
    return code;
}
