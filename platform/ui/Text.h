#pragma once
#include <string>
#include <vector>

#include "platform/ui/Graphic.h"
#include "platform/ui/ILayoutElement.h"
#include "platform/ui/TextAnchor.h"

namespace Platform {

/// A UTF-8 label drawn with the UI font. Lines wrap at the rectangle's width unless the
/// horizontal overflow is set; best fit shrinks the size (between the min and max sizes) until
/// the text fits the rectangle. Vertically, truncate keeps the whole lines that fit the height
/// (at least the first) and places them by the alignment; overflow places every line, spilling.
class Text : public Graphic, public ILayoutElement {
public:
    static void DescribeType(ComponentTypeBuilder<Text>& t);
    enum class FontStyle { Normal, Bold };
    enum class HorizontalWrapMode { Wrap, Overflow };
    enum class VerticalWrapMode { Truncate, Overflow };

    int fontSize = 14;
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10, resizeTextMaxSize = 40;
    float lineSpacing = 1;

    /// Caret drawn before this code point (an input field's), -1 for none. Not serialised.
    int caretIndex = -1;

    const std::string& text() const { return text_; }
    void SetText(std::string s);

    struct Line {
        std::string text;
        float width;  // in font pixels
    };
    /// Lines laid out for drawing at scale pixels per unit: the font pixel size used, the lines
    /// and the line height in font pixels.
    struct Layout {
        int pixelSize = 0;
        float lineHeight = 0;
        std::vector<Line> lines;
    };
    Layout LayoutFor(float scale) const;
    /// Font size after best fit, in units.
    int fittedFontSize() const;

    float PreferredSize(int axis) const override;
    void Populate(UIDrawList& list) const override;

protected:
    uint64_t LayoutFieldsHash() const override {
        return HashOf(fontSize, fontStyle, alignment, horizontalOverflow, verticalOverflow, resizeTextForBestFit,
                      resizeTextMinSize, resizeTextMaxSize, lineSpacing);
    }

private:
    Layout Build(int pixelSize, float widthPixels, bool wrap) const;
    Layout Compute(float scale, Vector2 size) const;
    bool Fits(const Layout& l, float widthPixels, float heightPixels) const;

    std::string text_;
    // The last layout and what it was made from: texts are laid out again only on a change.
    struct CacheKey {
        std::string text;
        int fontSize, minSize, maxSize;
        FontStyle style;
        HorizontalWrapMode wrap;
        bool bestFit;
        float lineSpacing, scale;
        Vector2 size;
        bool operator==(const CacheKey&) const = default;
    };
    mutable CacheKey cacheKey_{};
    mutable Layout cached_;
    mutable bool cacheValid_ = false;
};

}  // namespace Platform
