/*
 * Draws through SDL's software renderer into a memory surface and reads the pixels back as a
 * texture or PNG. Surface, SDL renderer and engine renderer are built in that order, each needing
 * the one before.
 */
#include "tests/support/OffscreenPicture.h"

#include <SDL.h>

#include <cstdlib>

#include "platform/render/PngCodec.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Renderer.h"

namespace Testing {

OffscreenPicture::OffscreenPicture(int width, int height) : width_(width), height_(height) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (surface_) sdl_ = SDL_CreateSoftwareRenderer(surface_);
    if (sdl_) renderer_ = std::make_unique<Platform::Renderer>(sdl_);
}

OffscreenPicture::~OffscreenPicture() {
    // Freed in reverse order of creation, because each layer draws through the next.
    renderer_.reset();
    if (sdl_) SDL_DestroyRenderer(sdl_);
    if (surface_) SDL_FreeSurface(surface_);
}

std::unique_ptr<Platform::Texture> OffscreenPicture::Shot() const {
    auto shot = std::make_unique<Platform::Texture>(width_, height_);
    // With no render texture active, the read comes from the screen itself; this also changes the
    // active target for later drawing.
    Platform::RenderTexture::SetActive(nullptr);
    if (!Platform::RenderTexture::ReadPixels(*shot, 0, 0, width_, height_)) return nullptr;
    return shot;
}

bool OffscreenPicture::Save(const std::string& folder, const std::string& name) const {
    auto shot = Shot();
    return shot && Platform::PngCodec::WriteFile(*shot, (OutputFolder(folder) / name).string());
}

std::filesystem::path OffscreenPicture::OutputFolder(const std::string& folder) {
    const char* env = std::getenv("RAGDOLL_TEST_OUTPUT");
    // An empty variable counts as unset.
    auto dir = std::filesystem::path(env && *env ? env : "test-output") / folder;
    std::filesystem::create_directories(dir);
    return dir;
}

}  // namespace Testing
