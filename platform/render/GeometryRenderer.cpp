/*
 * Keeps a list of the enabled geometry renderers and draws them camera by camera. OnEnable adds a
 * renderer to the list and sees to it that the current Renderer carries an overlay pass; when that
 * pass runs, it calls DrawForCamera for each camera without a target texture. DrawForCamera culls
 * and sorts the list, has each remaining renderer build its world-space triangles and passes them
 * on in screen coordinates.
 */
#include "platform/render/GeometryRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <climits>
#include <memory>

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/EffectSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/SortingLayer.h"

namespace Platform {

bool GeometryRenderer::drawnByRenderer = false;

namespace {
std::vector<GeometryRenderer*>& Live() {
    static std::vector<GeometryRenderer*> v;
    return v;
}

// The renderer that carries the stand-in pass. The pass holds the token, so when that renderer
// (and with it the pass) goes away, the token clears this and the next renderer gets a pass.
Renderer* g_passOwner = nullptr;
struct PassToken {
    ~PassToken() { g_passOwner = nullptr; }
};

}  // namespace

void GeometryRenderer::EnsureDrawn() {
    Renderer* r = Renderer::Current();
    // A renderer that already carries the pass is left alone, so repeated calls do not draw the
    // geometry twice.
    if (!r || r == g_passOwner) return;
    auto token = std::make_shared<PassToken>();
    g_passOwner = r;
    r->AddOverlayPass(
        [token](SDL_Renderer* sdl) {
            if (GeometryRenderer::drawnByRenderer || GeometryRenderer::All().empty()) return;
            std::vector<Camera*> cameras = Camera::All();
            // Cameras of equal depth keep their order from Camera::All.
            std::stable_sort(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
            for (Camera* c : cameras)
                if (!c->targetTexture) GeometryRenderer::DrawForCamera(*c, sdl);
        },
        INT_MIN);
}

// Runs once per object, from the initialiser of serial_, so disabling and enabling again does not
// change the draw order.
uint64_t GeometryRenderer::NextSerial() {
    static uint64_t next = 0;
    return ++next;
}

int GeometryRenderer::sortingLayerValue() const { return SortingLayer::Value(sortingLayerName); }

const std::vector<GeometryRenderer*>& GeometryRenderer::All() { return Live(); }

void GeometryRenderer::OnEnable() {
    Live().push_back(this);
    EffectSystem::Ensure();  // which keeps the stand-in pass on whichever renderer is current
    EnsureDrawn();
}

void GeometryRenderer::OnDisable() { std::erase(Live(), this); }

void GeometryRenderer::DrawForCamera(Camera& camera, SDL_Renderer* renderer) {
    Rect view = camera.worldRect();
    std::vector<GeometryRenderer*> items;
    for (GeometryRenderer* g : Live()) {
        // Layer 5 is drawn only if bit 5 of the mask is set; & 31 keeps the shift within 0 to 31.
        if (!((camera.cullingMask >> (g->gameObject()->layer() & 31)) & 1u)) continue;
        if (!g->bounds().Overlaps(view)) continue;
        items.push_back(g);
    }
    std::sort(items.begin(), items.end(), [](GeometryRenderer* x, GeometryRenderer* y) {
        int lx = x->sortingLayerValue(), ly = y->sortingLayerValue();
        if (lx != ly) return lx < ly;
        if (x->sortingOrder != y->sortingOrder) return x->sortingOrder < y->sortingOrder;
        // Serials are unique, so no two items tie and the unstable sort still gives the same order
        // every frame.
        return x->serial() < y->serial();
    });
    std::vector<WorldVertex> world;
    std::vector<int> indices;
    std::vector<Renderer::Vertex> screen;
    for (GeometryRenderer* g : items) {
        // BuildGeometry appends, and its indices count from the vertices it appended, so both
        // lists must start empty for each renderer.
        world.clear();
        indices.clear();
        Texture* texture = g->BuildGeometry(world, indices);
        if (indices.empty()) continue;
        screen.clear();
        for (auto& v : world) {
            // One screen vertex per world vertex, in the same order, keeps the indices valid.
            Vector3 s = camera.WorldToScreenPoint({v.position.x, v.position.y, 0});
            screen.push_back({{s.x, s.y}, v.color, v.uv});
        }
        Renderer::DrawTriangles(renderer, texture, screen, indices);
    }
}

}  // namespace Platform
