#pragma once
#include <string>

#include "platform/ui/Selectable.h"
#include "platform/ui/UIEvent.h"

namespace Platform {

class Text;
class Graphic;

/// Single- or multi-line text entry. A press focuses it (and starts SDL text input); typed text
/// comes from Input::inputString() each frame in the input phase, editing keys from Input
/// (Backspace, Delete, Left, Right, Home, End); Return submits a single line; Escape or a press
/// elsewhere ends editing. The text component shows the text, masked for passwords and pins;
/// the placeholder shows while the text is empty.
class InputField : public Selectable, public IUpdateSelectedHandler {
public:
    static void DescribeType(ComponentTypeBuilder<InputField>& t);
    enum class ContentType {
        Standard,
        Autocorrected,
        IntegerNumber,
        DecimalNumber,
        Alphanumeric,
        Name,
        EmailAddress,
        Password,
        Pin
    };
    enum class LineType { SingleLine, MultiLineSubmit, MultiLineNewline };

    ContentType contentType = ContentType::Standard;
    LineType lineType = LineType::SingleLine;
    /// Maximum number of characters (code points); 0 for no limit.
    int characterLimit = 0;
    std::string asteriskChar = "*";
    std::string textComponentPath, placeholderPath;

    UIEvent<const std::string&> onValueChanged;
    UIEvent<const std::string&> onEndEdit;
    UIEvent<const std::string&> onSubmit;

    const std::string& text() const { return text_; }
    /// Replaces the text (filtered and cut to the limit); fires onValueChanged when it changed.
    void SetText(const std::string& s);
    void SetTextWithoutNotify(const std::string& s);
    bool isFocused() const { return focused_; }
    /// Caret in code points from the start.
    int caretPosition() const;
    void SetCaretPosition(int codePoints);
    void ActivateInputField();
    /// Ends editing; fires onEndEdit when it was focused.
    void DeactivateInputField();
    /// What the text component shows (masked for passwords).
    std::string DisplayText() const;

    void OnPointerDown(PointerEventData& e) override;
    void OnSelect() override { ActivateInputField(); }
    void OnDeselect() override { DeactivateInputField(); }
    void OnUpdateSelected() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    std::string Filter(const std::string& s, size_t insertAt) const;
    bool Accepts(char32_t c, const std::string& current, size_t at) const;
    void Insert(const std::string& typed);
    void Changed();
    void RefreshDisplay();
    void RefreshCaret();

    std::string text_;
    size_t caret_ = 0;  // byte offset at a code point boundary
    bool focused_ = false;
    PathRef<Text> textComponent_;
    PathRef<Graphic> placeholder_;
};

}  // namespace Platform
