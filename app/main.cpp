#include <cstdio>
#include <string>

#include "app/Application.h"
#include "app/DemoScene.h"

int main(int argc, char** argv) {
    AppOptions options;
    std::string error;
    if (!AppOptions::Parse(argc, argv, options, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    Application app(options);
    // Until the game's own start-up exists, a small demonstration scene.
    return app.Run([] { DemoScene::Build(); });
}
