/*
 * Records a canvas's drawing as commands that refer by offset to shared vertex and index arrays,
 * then replays them through a DrawQueue. The order is to gather with Quad, Fan and SetClip, then
 * Seal, then compare with SameAs or draw with Submit. Seal must come before SameAs, which relies
 * on the texture versions noted there.
 */
#include "platform/ui/UIDrawList.h"

#include <cstring>

#include "platform/render/RenderTexture.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"

namespace Platform {

namespace {
SDL_Color ToSdl(Color c) {
    Color32 b = Color32::From(c);
    return {b.r, b.g, b.b, b.a};
}
}  // namespace

UIDrawList::UIDrawList(SDL_Renderer* r) : renderer_(r) {
    int w = 0, h = 0;
    // An active render texture decides the height; otherwise the renderer's output does, and a
    // null renderer leaves it 0.
    if (RenderTexture* a = RenderTexture::active()) h = a->height();
    else if (r) SDL_GetRendererOutputSize(r, &w, &h);
    height_ = static_cast<float>(h);
}

// Takes its offsets from the current array sizes, so it must be called before the command's
// vertices and indices are pushed. The returned reference holds only until the next Add, which may
// move the commands.
UIDrawList::Command& UIDrawList::Add(Command::Kind kind, Texture* texture) {
    Command& c = commands_.emplace_back();
    c.kind = kind;
    c.texture = texture;
    if (texture) c.textureId = texture->id();
    c.firstVertex = static_cast<int>(vertices_.size());
    c.firstIndex = static_cast<int>(indices_.size());
    return c;
}

void UIDrawList::Quad(Texture* texture, const Vector2 p[4], const Vector2 uv[4], Color color) {
    // A fully transparent quad leaves no command, so a list of nothing else stays empty.
    if (color.a <= 0) return;
    SDL_Color c = ToSdl(color);
    Command& cmd = Add(Command::Kind::Quad, texture);
    for (int i = 0; i < 4; ++i) vertices_.push_back(Vertex(p[i], c, uv[i]));
    cmd.vertexCount = 4;
    drawing_ = true;
}

void UIDrawList::Fan(Texture* texture, const std::vector<Vector2>& p, const std::vector<Vector2>& uv, Color color) {
    if (color.a <= 0 || p.size() < 3 || uv.size() != p.size()) return;
    SDL_Color c = ToSdl(color);
    Command& cmd = Add(Command::Kind::Triangles, texture);
    for (size_t i = 0; i < p.size(); ++i) vertices_.push_back(Vertex(p[i], c, uv[i]));
    // Indices count from the command's own first vertex, since Submit passes a pointer to it. Four
    // points give triangles 0,1,2 and 0,2,3.
    for (int i = 1; i + 1 < static_cast<int>(p.size()); ++i)
        for (int k : {0, i, i + 1}) indices_.push_back(k);
    cmd.vertexCount = static_cast<int>(p.size());
    cmd.indexCount = static_cast<int>(indices_.size()) - cmd.firstIndex;
    drawing_ = true;
}

void UIDrawList::SetClip(const Rect* clip) {
    // Clip commands don't set drawing_, so a list holding only clips still counts as empty.
    Command& cmd = Add(clip ? Command::Kind::Clip : Command::Kind::NoClip, nullptr);
    if (clip) cmd.clip = *clip;
}

void UIDrawList::Seal() {
    for (Command& c : commands_)
        if (c.texture) {
            c.texture->Upload(renderer_);
            // Read after the upload, so that new pixels under the same texture id make SameAs
            // report a difference.
            c.textureVersion = c.texture->uploadCount();
        }
}

int UIDrawList::Submit(SDL_Renderer* r) const {
    DrawQueue queue(r);
    for (const Command& c : commands_) {
        const SDL_Vertex* v = vertices_.data() + c.firstVertex;
        switch (c.kind) {
            case Command::Kind::Quad: {
                const SDL_Vertex q[4] = {v[0], v[1], v[2], v[3]};
                queue.Quad(c.texture, q);
                break;
            }
            case Command::Kind::Triangles:
                queue.Triangles(c.texture, v, c.vertexCount, indices_.data() + c.firstIndex, c.indexCount);
                break;
            case Command::Kind::Clip:
            case Command::Kind::NoClip:
                // What is queued belongs to the previous clip and must be drawn before it changes.
                queue.Flush();
                Renderer::SetClipRect(r, c.kind == Command::Kind::Clip ? &c.clip : nullptr);
                break;
        }
    }
    // Sends the last batch, so that it is drawn and included in the count.
    queue.Flush();
    return queue.drawCalls();
}

bool UIDrawList::SameAs(const UIDrawList& o) const {
    if (height_ != o.height_ || commands_.size() != o.commands_.size() || vertices_.size() != o.vertices_.size() ||
        indices_ != o.indices_)
        return false;
    for (size_t i = 0; i < commands_.size(); ++i) {
        const Command &a = commands_[i], &b = o.commands_[i];
        // Textures are compared by id because the other list's pointers may be from an earlier
        // frame. Offsets need no test: they are running sums of the counts compared here.
        if (a.kind != b.kind || a.textureId != b.textureId || a.textureVersion != b.textureVersion ||
            a.vertexCount != b.vertexCount || a.indexCount != b.indexCount)
            return false;
        if (a.kind == Command::Kind::Clip && (a.clip.x != b.clip.x || a.clip.y != b.clip.y ||
                                              a.clip.width != b.clip.width || a.clip.height != b.clip.height))
            return false;
    }
    // Compares raw bytes, so even 0.0 against -0.0 counts as different. Empty arrays are settled
    // first because their data pointer may be null.
    return vertices_.empty() ||
           std::memcmp(vertices_.data(), o.vertices_.data(), vertices_.size() * sizeof(SDL_Vertex)) == 0;
}

}  // namespace Platform
