/*
 * Breaks a UTF-8 string into lines measured in font pixels and turns them into textured quads.
 * LayoutFor keeps one cached layout; on a miss Compute picks the pixel size, by bisection when
 * best fit is on, and Build breaks the lines at that size. Populate takes the layout at the
 * transform's scale, divides pixel measures by that scale to get local units, and maps corners to
 * the screen through the matrix. PreferredSize calls Build directly at scale 1 and leaves the
 * cache alone.
 */
#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/Texture.h"
#include "platform/ui/Font.h"
#include "platform/ui/GlyphCache.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIDrawList.h"
#include "platform/ui/UIFields.h"

namespace Platform {

namespace {

// The loop runs one step past the end so that the last piece is pushed too. Empty pieces are kept:
// "a\n\nb" gives "a", "" and "b", and an empty string gives one empty piece, so blank lines keep
// their height. The views point into s, which must outlive them.
std::vector<std::string_view> Split(std::string_view s, char sep) {
    std::vector<std::string_view> out;
    size_t start = 0;
    for (size_t i = 0; i <= s.size(); ++i)
        if (i == s.size() || s[i] == sep) {
            out.push_back(s.substr(start, i - start));
            start = i + 1;
        }
    return out;
}

}  // namespace

// pixelSize and widthPixels are both in font pixels, so callers multiply units by the scale first.
// Without wrapping, or with no positive width, each paragraph becomes exactly one line.
Text::Layout Text::Build(int pixelSize, float widthPixels, bool wrap) const {
    bool bold = fontStyle == FontStyle::Bold;
    Layout l;
    l.pixelSize = pixelSize;
    l.lineHeight = Font::LineHeight(pixelSize, bold) * lineSpacing;
    auto width = [&](std::string_view s) { return Font::Width(s, pixelSize, bold); };
    auto push = [&](std::string s) {
        // Measured before the string is moved into the line.
        float w = width(s);
        l.lines.push_back({std::move(s), w});
    };
    for (std::string_view para : Split(text_, '\n')) {
        if (!wrap || widthPixels <= 0) {
            push(std::string(para));
            continue;
        }
        std::string current;
        for (std::string_view word : Split(para, ' ')) {
            std::string candidate = current.empty() ? std::string(word) : current + " " + std::string(word);
            // Greedy filling: a word joins the open line while the whole candidate, space
            // included, still fits. The candidate is measured as one string instead of adding up
            // word widths.
            if (width(candidate) <= widthPixels) {
                current = std::move(candidate);
                continue;
            }
            // The open line is finished and the word starts a new one. The loop below also serves
            // a word that fits by itself: piece then simply grows to the whole word.
            if (!current.empty()) push(std::move(current));
            current.clear();
            // A word wider than the line is cut between code points.
            std::string piece;
            for (size_t i = 0; i < word.size();) {
                size_t next = Utf8Next(word, i);
                std::string longer = piece + std::string(word.substr(i, next - i));
                // The test for an empty piece lets a line take at least one code point even when
                // that alone is wider than the limit, so a very narrow rectangle produces no empty
                // lines here.
                if (!piece.empty() && width(longer) > widthPixels) {
                    push(std::move(piece));
                    piece = std::string(word.substr(i, next - i));
                } else {
                    piece = std::move(longer);
                }
                i = next;
            }
            // The tail of the word stays open, so the next word can still join it on the same
            // line.
            current = std::move(piece);
        }
        // Pushed even when empty, which is how a blank paragraph gets its line.
        push(std::move(current));
    }
    return l;
}

bool Text::Fits(const Layout& l, float widthPixels, float heightPixels) const {
    // Half a pixel of slack absorbs rounding in the scaled sizes: three lines of 10 pixels fit a
    // height of 29.5.
    if (l.lines.size() * l.lineHeight > heightPixels + 0.5f) return false;
    return std::all_of(l.lines.begin(), l.lines.end(),
                       [&](const Line& line) { return line.width <= widthPixels + 0.5f; });
}

Text::Layout Text::LayoutFor(float scale) const {
    RectTransform* r = rectTransform();
    Vector2 size = r ? r->size() : Vector2{};
    // The key must hold everything Compute and Build read; a new field that affects line breaking
    // or size has to be added here, or stale layouts are returned. Alignment and vertical overflow
    // are left out because Populate applies them afterwards. There is a single entry, so asking at
    // another scale replaces it.
    CacheKey key{text_,
                 fontSize,
                 resizeTextMinSize,
                 resizeTextMaxSize,
                 fontStyle,
                 horizontalOverflow,
                 resizeTextForBestFit,
                 lineSpacing,
                 scale,
                 size};
    if (cacheValid_ && key == cacheKey_) return cached_;
    cached_ = Compute(scale, size);
    cacheKey_ = std::move(key);
    cacheValid_ = true;
    return cached_;
}

Text::Layout Text::Compute(float scale, Vector2 size) const {
    bool wrap = horizontalOverflow == HorizontalWrapMode::Wrap;
    if (!resizeTextForBestFit) {
        // A font size of 14 at scale 1.5 is laid out at 21 pixels; a tiny scale that rounds to 0
        // is raised to 1.
        int px = std::clamp(static_cast<int>(std::lround(fontSize * scale)), 1, Font::kMaxPixelSize);
        return Build(px, size.x * scale, wrap);
    }
    // Largest size that fits, by bisection over whole unit sizes.
    int lo = std::max(1, resizeTextMinSize), hi = std::max(lo, resizeTextMaxSize);
    auto at = [&](int s) {
        int px = std::clamp(static_cast<int>(std::lround(s * scale)), 1, Font::kMaxPixelSize);
        return Build(px, size.x * scale, wrap);
    };
    // The smallest size is the answer when nothing larger fits, even if it overflows itself.
    Layout best = at(lo);
    while (lo < hi) {
        // Rounding up keeps the search moving: with lo 10 and hi 11, mid is 11, while rounding
        // down would test 10 forever. From 10 to 40 the first try is 25; if it fits, the next is
        // 33. The search relies on smaller sizes fitting whenever a larger one does.
        int mid = (lo + hi + 1) / 2;
        Layout l = at(mid);
        if (Fits(l, size.x * scale, size.y * scale)) {
            lo = mid;
            best = std::move(l);
        } else {
            hi = mid - 1;
        }
    }
    return best.pixelSize ? best : at(lo);
}

void Text::SetText(std::string s) {
    // Setting the same text again requests no layout pass. The cache needs no reset here, because
    // the text is part of its key.
    if (s == text_) return;
    text_ = std::move(s);
    LayoutRebuilder::MarkDirty();
}

// At scale 1 font pixels and units are the same, so the pixel size can be returned as it is.
int Text::fittedFontSize() const { return resizeTextForBestFit ? LayoutFor(1).pixelSize : fontSize; }

// Axis 0 gives the widest paragraph without wrapping; any other axis gives the height at the
// rectangle's current width, so the width has to be settled before the height is asked for. Both
// use fontSize, whatever best fit would choose.
float Text::PreferredSize(int axis) const {
    bool bold = fontStyle == FontStyle::Bold;
    if (axis == 0) {
        float w = 0;
        for (std::string_view para : Split(text_, '\n')) w = std::max(w, Font::Width(para, fontSize, bold));
        return std::ceil(w);
    }
    RectTransform* r = rectTransform();
    Layout l = Build(fontSize, r ? r->size().x : 0, horizontalOverflow == HorizontalWrapMode::Wrap);
    return std::ceil(l.lines.size() * l.lineHeight);
}

void Text::Populate(UIDrawList& list) const {
    RectTransform* rt = rectTransform();
    // Empty text still goes on when there is a caret, since its one empty line gives the caret a
    // place.
    if (!rt || (text_.empty() && caretIndex < 0)) return;
    // The absolute value lets a mirrored object lay out normally. Near-zero scales leave early
    // because the code below divides by the scale.
    float scale = std::fabs(transform()->lossyScale().x);
    if (scale <= 1e-4f) return;
    Rect r = rt->rect();
    const Matrix3& m = transform()->localToWorldMatrix();
    Layout l = LayoutFor(scale);
    bool bold = fontStyle == FontStyle::Bold;
    Color c = DrawColor();
    float lineH = l.lineHeight / scale;
    size_t shown = l.lines.size();
    // Truncation keeps the whole lines that fit (at least the first), then aligns what is kept.
    if (verticalOverflow == VerticalWrapMode::Truncate && lineH > 0) {
        // The same half pixel of slack as in Fits, turned into units: at scale 1, a height of 47.6
        // with lines of 16 still shows three.
        auto fitting = static_cast<size_t>(std::floor((r.height + 0.5f / scale) / lineH));
        shown = std::min(std::max(fitting, size_t{1}), shown);
    }
    float blockH = lineH * static_cast<float>(shown);
    // The unused height is shared out by the alignment. With height 100 and a block of 40, middle
    // puts the top 70 above the bottom edge. A block taller than the rectangle makes the slack
    // negative, so middle spills equally at both ends.
    float top = r.y + r.height - (r.height - blockH) * (1 - AnchorY(alignment));
    int lineStart = 0;  // code points before this line (each break ate one separator)
    for (size_t k = 0; k < shown; ++k) {
        float lineTop = top - lineH * static_cast<float>(k);
        const Line& line = l.lines[k];
        float x = r.x + (r.width - line.width / scale) * AnchorX(alignment);
        int lineLength = static_cast<int>(Utf8Length(line.text));
        // Both ends of the range count, so the caret can stand after the last character. It shows
        // for the first half of each unscaled second and so keeps blinking when game time is
        // stopped.
        if (caretIndex >= lineStart && caretIndex <= lineStart + lineLength &&
            std::fmod(Time::unscaledTime(), 1.0f) < 0.5f) {
            size_t bytes = 0;
            // Steps over whole code points to find the byte offset that the prefix measurement
            // needs.
            for (int i = 0; i < caretIndex - lineStart; ++i) bytes = Utf8Next(line.text, bytes);
            float cx = x + Font::Width(std::string_view(line.text).substr(0, bytes), l.pixelSize, bold) / scale;
            // Divided by the scale so that the caret stays two font pixels wide at any scale.
            float w = 2 / scale;
            Vector2 p[4] = {m.MultiplyPoint({cx, lineTop - lineH}), m.MultiplyPoint({cx, lineTop}),
                            m.MultiplyPoint({cx + w, lineTop}), m.MultiplyPoint({cx + w, lineTop - lineH})};
            Vector2 uv[4] = {};
            list.Quad(nullptr, p, uv, c);
        }
        lineStart += lineLength + 1;
        float pen = 0;
        for (size_t i = 0; i < line.text.size(); i = Utf8Next(line.text, i)) {
            const GlyphCache::Glyph* g = GlyphCache::Get(l.pixelSize, bold, Utf8Decode(line.text, i));
            // A null glyph ends the drawing of the whole label, not just of this line; quads
            // already added stay in the list.
            if (!g) return;
            // A glyph without an atlas draws nothing but still moves the pen below.
            if (g->atlas) {
                float gx = x + pen / scale, gw = g->rect.width / scale, gh = g->rect.height / scale;
                Vector2 p[4] = {m.MultiplyPoint({gx, lineTop - gh}), m.MultiplyPoint({gx, lineTop}),
                                m.MultiplyPoint({gx + gw, lineTop}), m.MultiplyPoint({gx + gw, lineTop - gh})};
                float side = static_cast<float>(GlyphCache::kAtlasSide);
                // Atlas pixels become fractions of the square atlas's side.
                Rect u{g->rect.x / side, g->rect.y / side, g->rect.width / side, g->rect.height / side};
                Vector2 uv[4] = {
                    {u.x, u.y}, {u.x, u.y + u.height}, {u.x + u.width, u.y + u.height}, {u.x + u.width, u.y}};
                list.Quad(g->atlas, p, uv, c);
            }
            pen += g->advance;
        }
    }
}

void Text::DescribeType(ComponentTypeBuilder<Text>& t) {
    t.Base<Graphic>();
    // Goes through SetText so that a changed text also marks the layout dirty.
    t.Property<std::string>("text", &Text::text, [](Text& x, const std::string& s) { x.SetText(s); });
    t.Field("fontSize", &Text::fontSize);
    // EnumField turns a name's position into the enum value, so these lists must keep the order of
    // the enumerations.
    EnumField(t, "fontStyle", &Text::fontStyle, {"Normal", "Bold"});
    EnumField(t, "alignment", &Text::alignment, TextAnchorNames());
    EnumField(t, "horizontalOverflow", &Text::horizontalOverflow, {"Wrap", "Overflow"});
    EnumField(t, "verticalOverflow", &Text::verticalOverflow, {"Truncate", "Overflow"});
    t.Field("resizeTextForBestFit", &Text::resizeTextForBestFit);
    t.Field("resizeTextMinSize", &Text::resizeTextMinSize);
    t.Field("resizeTextMaxSize", &Text::resizeTextMaxSize);
    t.Field("lineSpacing", &Text::lineSpacing);
}

}  // namespace Platform
