#include "platform/ui/UIDrawList.h"

namespace Platform {

UIDrawList::UIDrawList(SDL_Renderer* r) : renderer_(r) {}

void UIDrawList::Use(Texture* texture) {
    if (texture != texture_) Flush();
    texture_ = texture;
}

void UIDrawList::Quad(Texture* texture, const Vector2 p[4], const Vector2 uv[4], Color color) {
    if (color.a <= 0) return;
    Use(texture);
    int base = static_cast<int>(vertices_.size());
    for (int i = 0; i < 4; ++i) vertices_.push_back({p[i], color, uv[i]});
    for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + i);
}

void UIDrawList::Fan(Texture* texture, const std::vector<Vector2>& p, const std::vector<Vector2>& uv, Color color) {
    if (color.a <= 0 || p.size() < 3 || uv.size() != p.size()) return;
    Use(texture);
    int base = static_cast<int>(vertices_.size());
    for (size_t i = 0; i < p.size(); ++i) vertices_.push_back({p[i], color, uv[i]});
    for (int i = 1; i + 1 < static_cast<int>(p.size()); ++i)
        for (int k : {0, i, i + 1}) indices_.push_back(base + k);
}

void UIDrawList::SetClip(const Rect* clip) {
    Flush();
    Renderer::SetClipRect(renderer_, clip);
}

void UIDrawList::Flush() {
    if (!vertices_.empty() && renderer_) {
        Renderer::DrawTriangles(renderer_, texture_, vertices_, indices_);
        ++drawCalls_;
    }
    vertices_.clear();
    indices_.clear();
}

}  // namespace Platform
