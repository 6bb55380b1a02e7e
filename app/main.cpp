#include <cstdio>
#include <cstring>
#include <string>

#include "platform/core/Engine.h"

int main(int argc, char** argv) {
    int frames = -1;
    for (int i = 1; i < argc; ++i)
        if (!std::strcmp(argv[i], "--frames") && i + 1 < argc) frames = std::stoi(argv[++i]);
    Platform::Engine engine;
    for (int f = 0; frames < 0 || f < frames; ++f) engine.Frame(1.0f / 90.0f);
    return 0;
}
