#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "platform/render/Texture.h"

struct SDL_Surface;
struct SDL_Renderer;

namespace Platform {
class Renderer;
}

namespace Testing {

/// The software renderer the headless game uses, drawing into an off-screen surface of a given
/// size, so that a test can read what the screen shows and leave it as a picture. Create it
/// before the engine draws its first frame; destroy it after the engine has shut down.
class OffscreenPicture {
public:
    OffscreenPicture(int width, int height);
    ~OffscreenPicture();
    OffscreenPicture(const OffscreenPicture&) = delete;
    OffscreenPicture& operator=(const OffscreenPicture&) = delete;

    /// False when SDL could not make the surface or its renderer.
    bool ok() const { return renderer_ != nullptr; }
    int width() const { return width_; }
    int height() const { return height_; }

    /// What the screen shows now.
    std::unique_ptr<Platform::Texture> Shot() const;
    /// Writes the screen to `name` in OutputFolder(folder); false when it could not.
    bool Save(const std::string& folder, const std::string& name) const;

    /// Where tests leave pictures: RAGDOLL_TEST_OUTPUT, else "test-output" in the working
    /// folder, then `folder`; created if missing.
    static std::filesystem::path OutputFolder(const std::string& folder);

private:
    int width_, height_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    std::unique_ptr<Platform::Renderer> renderer_;
};

}  // namespace Testing
