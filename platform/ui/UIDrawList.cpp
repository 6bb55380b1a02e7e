#include "platform/ui/UIDrawList.h"

#include "platform/render/RenderTexture.h"
#include "platform/render/Renderer.h"

namespace Platform {

namespace {
SDL_Color ToSdl(Color c) {
    Color32 b = Color32::From(c);
    return {b.r, b.g, b.b, b.a};
}
}  // namespace

UIDrawList::UIDrawList(SDL_Renderer* r) : renderer_(r), queue_(r) {
    int w = 0, h = 0;
    if (RenderTexture* a = RenderTexture::active()) h = a->height();
    else if (r) SDL_GetRendererOutputSize(r, &w, &h);
    height_ = static_cast<float>(h);
}

void UIDrawList::Quad(Texture* texture, const Vector2 p[4], const Vector2 uv[4], Color color) {
    if (color.a <= 0) return;
    SDL_Color c = ToSdl(color);
    const SDL_Vertex q[4] = {Vertex(p[0], c, uv[0]), Vertex(p[1], c, uv[1]), Vertex(p[2], c, uv[2]),
                             Vertex(p[3], c, uv[3])};
    queue_.Quad(texture, q);
}

void UIDrawList::Fan(Texture* texture, const std::vector<Vector2>& p, const std::vector<Vector2>& uv, Color color) {
    if (color.a <= 0 || p.size() < 3 || uv.size() != p.size()) return;
    SDL_Color c = ToSdl(color);
    vertices_.clear();
    indices_.clear();
    for (size_t i = 0; i < p.size(); ++i) vertices_.push_back(Vertex(p[i], c, uv[i]));
    for (int i = 1; i + 1 < static_cast<int>(p.size()); ++i)
        for (int k : {0, i, i + 1}) indices_.push_back(k);
    queue_.Triangles(texture, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                     static_cast<int>(indices_.size()));
}

void UIDrawList::SetClip(const Rect* clip) {
    queue_.Flush();
    Renderer::SetClipRect(renderer_, clip);
}

void UIDrawList::Flush() { queue_.Flush(); }

}  // namespace Platform
