#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/Font.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIFields.h"

namespace Platform {

namespace {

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

Text::Layout Text::Build(int pixelSize, float widthPixels, bool wrap) const {
    bool bold = fontStyle == FontStyle::Bold;
    Layout l;
    l.pixelSize = pixelSize;
    l.lineHeight = Font::LineHeight(pixelSize, bold) * lineSpacing;
    auto width = [&](std::string_view s) { return Font::Width(s, pixelSize, bold); };
    auto push = [&](std::string s) {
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
            if (width(candidate) <= widthPixels) {
                current = std::move(candidate);
                continue;
            }
            if (!current.empty()) push(std::move(current));
            current.clear();
            // A word wider than the line is cut between code points.
            std::string piece;
            for (size_t i = 0; i < word.size();) {
                size_t next = Utf8Next(word, i);
                std::string longer = piece + std::string(word.substr(i, next - i));
                if (!piece.empty() && width(longer) > widthPixels) {
                    push(std::move(piece));
                    piece = std::string(word.substr(i, next - i));
                } else {
                    piece = std::move(longer);
                }
                i = next;
            }
            current = std::move(piece);
        }
        push(std::move(current));
    }
    return l;
}

bool Text::Fits(const Layout& l, float widthPixels, float heightPixels) const {
    if (l.lines.size() * l.lineHeight > heightPixels + 0.5f) return false;
    return std::all_of(l.lines.begin(), l.lines.end(), [&](const Line& line) { return line.width <= widthPixels + 0.5f; });
}

Text::Layout Text::LayoutFor(float scale) const {
    RectTransform* r = rectTransform();
    Vector2 size = r ? r->size() : Vector2{};
    bool wrap = horizontalOverflow == HorizontalWrapMode::Wrap;
    if (!resizeTextForBestFit) {
        int px = std::clamp(static_cast<int>(std::lround(fontSize * scale)), 1, Font::kMaxPixelSize);
        return Build(px, size.x * scale, wrap);
    }
    // Largest size that fits, by bisection over whole unit sizes.
    int lo = std::max(1, resizeTextMinSize), hi = std::max(lo, resizeTextMaxSize);
    auto at = [&](int s) {
        int px = std::clamp(static_cast<int>(std::lround(s * scale)), 1, Font::kMaxPixelSize);
        return Build(px, size.x * scale, wrap);
    };
    Layout best = at(lo);
    while (lo < hi) {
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

int Text::fittedFontSize() const { return resizeTextForBestFit ? LayoutFor(1).pixelSize : fontSize; }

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

REGISTER_COMPONENT(Platform::Text, "Text") {
    t.Base("Graphic");
    t.Property<std::string>("text", &Text::text, [](Text& x, const std::string& s) { x.SetText(s); });
    t.Field("fontSize", &Text::fontSize);
    EnumField(t, "fontStyle", &Text::fontStyle, {"Normal", "Bold"});
    EnumField(t, "alignment", &Text::alignment, kTextAnchorNames);
    EnumField(t, "horizontalOverflow", &Text::horizontalOverflow, {"Wrap", "Overflow"});
    EnumField(t, "verticalOverflow", &Text::verticalOverflow, {"Truncate", "Overflow"});
    t.Field("resizeTextForBestFit", &Text::resizeTextForBestFit);
    t.Field("resizeTextMinSize", &Text::resizeTextMinSize);
    t.Field("resizeTextMaxSize", &Text::resizeTextMaxSize);
    t.Field("lineSpacing", &Text::lineSpacing);
}

}  // namespace Platform
