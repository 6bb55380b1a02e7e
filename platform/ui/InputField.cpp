/*
 * Edits a UTF-8 string at a byte-offset caret and mirrors it into a text component and a
 * placeholder. Text set from code and typed text both pass through Filter, which asks Accepts
 * about one code point at a time. OnUpdateSelected drives the editing while the field is focused,
 * and the display is refreshed before onValueChanged fires, so listeners find it up to date. Focus
 * and selection call into each other; the focused_ checks at the top of the activate and
 * deactivate methods stop that from looping.
 */
#include "platform/ui/InputField.h"

#include <SDL.h>

#include <algorithm>

#include "platform/input/Input.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Font.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIFields.h"

namespace Platform {

namespace {

bool IsDigit(char32_t c) { return c >= '0' && c <= '9'; }
bool IsAsciiLetter(char32_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

}  // namespace

// Judges one code point against the text as it would stand before the insertion; at is a byte
// offset into current.
bool InputField::Accepts(char32_t c, const std::string& current, size_t at) const {
    // Must precede the control character test, which would refuse a newline too.
    if (c == '\n') return lineType == LineType::MultiLineNewline;
    if (c < 0x20 || c == 0x7F) return false;
    switch (contentType) {
        case ContentType::IntegerNumber:
            // With "12" in the field, a minus is taken at offset 0 and refused at offset 1.
            return IsDigit(c) || (c == '-' && at == 0 && current.find('-') == std::string::npos);
        case ContentType::DecimalNumber:
            return IsDigit(c) || (c == '-' && at == 0 && current.find('-') == std::string::npos) ||
                   (c == '.' && current.find('.') == std::string::npos);
        case ContentType::Pin:
            return IsDigit(c);
        case ContentType::Alphanumeric:
            return IsDigit(c) || IsAsciiLetter(c);
        case ContentType::Name:
            // Takes everything beyond ASCII, since accented and non-Latin letters fail
            // IsAsciiLetter.
            return c == ' ' || c == '\'' || c == '-' || c >= 0x80 || IsAsciiLetter(c);
        case ContentType::EmailAddress:
            return c > ' ' && c < 0x7F;
        default:
            return true;
    }
}

std::string InputField::Filter(const std::string& s, size_t insertAt) const {
    // Characters are tried one by one against the text as it would be, so "-" is taken only in
    // front and a second "." is refused.
    std::string out, probe = text_;
    size_t pos = std::min(insertAt, probe.size());
    // The limit counts code points, not bytes, and 0 or less means none. With a limit of 5 and 4
    // characters present, "abc" adds only "a".
    size_t room = characterLimit > 0 ? static_cast<size_t>(characterLimit) : SIZE_MAX;
    size_t have = Utf8Length(text_);
    for (size_t i = 0; i < s.size() && have < room;) {
        size_t next = Utf8Next(s, i);
        std::string cp = s.substr(i, next - i);
        // A refused character is skipped and the rest still tried, so "1a2" becomes "12" in an
        // integer field.
        if (Accepts(Utf8Decode(s, i), probe, pos)) {
            probe.insert(pos, cp);
            pos += cp.size();
            out += cp;
            ++have;
        }
        i = next;
    }
    return out;
}

void InputField::SetTextWithoutNotify(const std::string& s) {
    // Cleared first because Filter probes against text_ and counts it towards the limit; the old
    // text would otherwise use up the room.
    text_.clear();
    text_ = Filter(s, 0);
    caret_ = text_.size();
    RefreshDisplay();
    RefreshCaret();
}

void InputField::SetText(const std::string& s) {
    std::string before = text_;
    SetTextWithoutNotify(s);
    // Compares the filtered result, so setting "12x" on an integer field holding "12" fires
    // nothing.
    if (text_ != before) onValueChanged.Invoke(text_);
}

int InputField::caretPosition() const {
    // Bytes to code points: after "é1" caret_ is 3 and this returns 2.
    return static_cast<int>(Utf8Length(std::string_view(text_).substr(0, caret_)));
}
// Steps by whole code points, so caret_ stays on a boundary; a negative position gives the start,
// one past the end gives the end.
void InputField::SetCaretPosition(int codePoints) {
    caret_ = 0;
    for (int i = 0; i < codePoints && caret_ < text_.size(); ++i) caret_ = Utf8Next(text_, caret_);
}

void InputField::ActivateInputField() {
    if (focused_ || !IsInteractable() || !isActiveAndEnabled()) return;
    // Set before the object is selected below, so an OnSelect caused by that returns at the check
    // above.
    focused_ = true;
    caret_ = text_.size();
    // Text input stays on for the window on a desktop: starting it again re-arms the input method,
    // which then swallowed the first key (a Backspace) after the field took focus.
    if (SDL_WasInit(SDL_INIT_VIDEO) && !SDL_IsTextInputActive()) SDL_StartTextInput();
    RefreshCaret();
    if (auto* es = EventSystem::current(); es && es->currentSelectedGameObject() != gameObject())
        es->SetSelectedGameObject(gameObject());
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before onEndEdit fires, so an edit ends once even if the handler leads back here,
    // and a handler can focus the field again.
    focused_ = false;
    // Only a screen keyboard needs closing.
    if (SDL_WasInit(SDL_INIT_VIDEO) && SDL_HasScreenKeyboardSupport()) SDL_StopTextInput();
    RefreshCaret();
    onEndEdit.Invoke(text_);
}

void InputField::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    ActivateInputField();
}

void InputField::Changed() {
    RefreshDisplay();
    onValueChanged.Invoke(text_);
}

void InputField::Insert(const std::string& typed) {
    // Filtering may leave nothing, in which case neither the caret moves nor an event fires.
    std::string add = Filter(typed, caret_);
    if (add.empty()) return;
    text_.insert(caret_, add);
    caret_ += add.size();
    Changed();
}

void InputField::OnUpdateSelected() {
    if (!focused_) return;
    // Typed text goes in before the editing keys, so a Backspace in the same frame removes the
    // newest character.
    if (!Input::inputString().empty()) Insert(Input::inputString());
    if (Input::GetKeyDown(Key::Backspace) && caret_ > 0) {
        // Removes a whole code point, which may be several bytes; erasing one byte would leave
        // broken UTF-8.
        size_t from = Utf8Prev(text_, caret_);
        text_.erase(from, caret_ - from);
        caret_ = from;
        Changed();
    }
    if (Input::GetKeyDown(Key::Delete) && caret_ < text_.size()) {
        text_.erase(caret_, Utf8Next(text_, caret_) - caret_);
        Changed();
    }
    if (Input::GetKeyDown(Key::Left)) caret_ = Utf8Prev(text_, caret_);
    if (Input::GetKeyDown(Key::Right)) caret_ = Utf8Next(text_, caret_);
    if (Input::GetKeyDown(Key::Home)) caret_ = 0;
    if (Input::GetKeyDown(Key::End)) caret_ = text_.size();
    if (Input::GetKeyDown(Key::Return)) {
        // The newline goes through Insert, so the character limit holds for it too; the other two
        // line types submit.
        if (lineType == LineType::MultiLineNewline) {
            Insert("\n");
        } else {
            // A copy, because a submit handler may change text_, for example to clear the field.
            // onEndEdit follows and then gets the changed text.
            std::string submitted = text_;
            onSubmit.Invoke(submitted);
            DeactivateInputField();
        }
    }
    if (focused_ && Input::GetKeyDown(Key::Escape)) DeactivateInputField();
    RefreshCaret();
}

std::string InputField::DisplayText() const {
    bool masked = contentType == ContentType::Password || contentType == ContentType::Pin;
    if (!masked) return text_;
    std::string out;
    // One mask per code point rather than per byte, so a one-character mask keeps the caret index
    // in line with what is shown.
    for (size_t i = 0, n = Utf8Length(text_); i < n; ++i) out += asteriskChar;
    return out;
}

void InputField::RefreshDisplay() {
    // An empty path would resolve to this object itself, so the path check keeps an unset field
    // from writing to a Text found there.
    if (Text* t = ResolvePath(*this, textComponent_, textComponentPath); t && !textComponentPath.empty())
        t->SetText(DisplayText());
    if (Graphic* p = ResolvePath(*this, placeholder_, placeholderPath); p && !placeholderPath.empty())
        p->SetEnabled(text_.empty());
}

void InputField::RefreshCaret() {
    if (Text* t = ResolvePath(*this, textComponent_, textComponentPath); t && !textComponentPath.empty())
        t->caretIndex = focused_ ? caretPosition() : -1;
}

void InputField::OnEnable() {
    Selectable::OnEnable();
    RefreshDisplay();
}

void InputField::OnDisable() {
    // Ends the edit before the base class is disabled, so onEndEdit still fires for a field
    // switched off while in use.
    DeactivateInputField();
    Selectable::OnDisable();
}

void InputField::DescribeType(ComponentTypeBuilder<InputField>& t) {
    using F = InputField;
    t.Base<Selectable>();
    // Writing this property filters the value but does not fire onValueChanged.
    t.Property<std::string>("text", &F::text, [](F& f, const std::string& s) { f.SetTextWithoutNotify(s); });
    EnumField(t, "contentType", &F::contentType,
              {"Standard", "Autocorrected", "IntegerNumber", "DecimalNumber", "Alphanumeric", "Name", "EmailAddress",
               "Password", "Pin"});
    EnumField(t, "lineType", &F::lineType, {"SingleLine", "MultiLineSubmit", "MultiLineNewline"});
    t.Field("characterLimit", &F::characterLimit);
    t.Field("asteriskChar", &F::asteriskChar);
    t.Field("textComponent", &F::textComponentPath);
    t.Field("placeholder", &F::placeholderPath);
}

}  // namespace Platform
