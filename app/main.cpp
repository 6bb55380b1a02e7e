#include <cstdio>
#include <memory>
#include <string>

#include "app/AppTypes.h"
#include "app/Application.h"
#include "app/DemoScene.h"
#include "app/GameServices.h"
#include "framework/GameMgr.h"
#include "framework/StartupStatus.h"
#include "online/CheckIpLocation.h"
#include "online/ServerConfig.h"
#include "platform/assets/Instantiator.h"
#include "platform/assets/SceneLoader.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/net/HttpClient.h"
#include "platform/sdk/DesktopDevice.h"
#include "platform/sdk/Sdk.h"

namespace {

/// The game begins with the loading scene, which loads "Home" and its game manager.
void StartGame() {
    auto op = Platform::SceneLoader::LoadSceneAsync("Loading");
    op->OnCompleted([op] {
        if (!op->error().empty())
            VexaFramework::StartupStatus::Fail("the loading scene could not be loaded: " + op->error());
    });
    Platform::GameObject::Create("CheckIpLocation")->AddComponent<VexaFramework::CheckIpLocation>();
}

/// Points every service address at the given one; only addresses that keep tokens off the
/// open network are taken. A service on this machine is reachable whatever the interfaces say.
void UseService(const std::string& address) {
    if (!VexaFramework::ServerConfig::IsServiceAddress(address)) {
        Platform::Log::Error("--service refused: use https://host[:port], or http:// to 127.0.0.1, ::1 or localhost");
        return;
    }
    Platform::HttpClient::SetBaseAddressOverride(address);
    if (address.rfind("http://", 0) == 0)
        if (auto* device = dynamic_cast<Platform::DesktopDevice*>(&Platform::Sdk::Device()))
            device->reachabilityOverride = true;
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
        if (!options.service.empty()) UseService(options.service);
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
