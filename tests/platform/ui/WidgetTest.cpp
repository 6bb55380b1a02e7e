#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/ui/Dropdown.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "tests/platform/ui/UIFixture.h"

using namespace Platform;

namespace {

class WidgetTest : public Testing::UIFixture {
protected:
    InputField* MakeField(InputField::ContentType type = InputField::ContentType::Standard, int limit = 0) {
        auto* canvas = MakeCanvas();
        auto* g = MakeRect(canvas, "field", {}, {300, 40});
        auto* label = MakeRect(g, "Text", {}, {300, 40}, false);
        label->AddComponent<Text>();
        auto* f = g->AddComponent<InputField>();
        f->textComponentPath = "Text";
        f->contentType = type;
        f->characterLimit = limit;
        f->onValueChanged.AddListener([this](const std::string& s) { changes.push_back(s); });
        f->onEndEdit.AddListener([this](const std::string& s) { ends.push_back(s); });
        f->onSubmit.AddListener([this](const std::string& s) { submits.push_back(s); });
        return f;
    }
    void Type(const std::string& s) {
        Input::FeedText(s);
        Frame();
    }
    void Key(Platform::Key k) {
        Input::FeedKey(k, true);
        Frame();
        Input::FeedKey(k, false);
    }
    std::string Shown(InputField* f) { return f->gameObject()->FindDeep("Text")->GetComponent<Text>()->text(); }

    std::vector<std::string> changes, ends, submits;
};

// Typing, UTF-8 backspace, caret keys and submit on Return (submit, then end of editing).
TEST_F(WidgetTest, InputFieldEditingAndSubmit) {
    auto* f = MakeField();
    Type("abc");  // not focused yet: ignored
    EXPECT_EQ(f->text(), "");
    Tap({550, 300});
    EXPECT_TRUE(f->isFocused());
    Type("héllo");
    Key(Key::Backspace);
    Key(Key::Left);
    Key(Key::Left);
    Key(Key::Backspace);  // removes the two-byte é
    EXPECT_EQ(f->text(), "hll");
    EXPECT_EQ(f->caretPosition(), 1);
    Key(Key::End);
    Type("!");
    EXPECT_EQ(Shown(f), "hll!");
    Key(Key::Return);
    EXPECT_FALSE(f->isFocused());
    EXPECT_EQ(submits, (std::vector<std::string>{"hll!"}));
    EXPECT_EQ(ends, (std::vector<std::string>{"hll!"}));
    Type("ignored");
    EXPECT_EQ(f->text(), "hll!");
}

// A press elsewhere ends editing once; Escape ends it too; neither submits.
TEST_F(WidgetTest, EditingEndsOnPressElsewhereOrEscape) {
    auto* f = MakeField();
    Tap({550, 300});
    Type("a");
    Tap({50, 50});
    EXPECT_FALSE(f->isFocused());
    Tap({50, 60});
    Tap({550, 300});
    Key(Key::Escape);
    EXPECT_FALSE(f->isFocused());
    EXPECT_EQ(ends, (std::vector<std::string>{"a", "a"}));
    EXPECT_TRUE(submits.empty());
}

// Lines wrap at word boundaries within the width (a long word is cut); best fit picks the
// largest size that fits the rectangle.
TEST_F(WidgetTest, TextWrapsAndBestFits) {
    auto* canvas = MakeCanvas();
    auto* t = MakeRect(canvas, "label", {}, {120, 200}, false)->AddComponent<Text>();
    t->fontSize = 20;
    t->SetText("one two three four\nsupercalifragilistic");
    Text::Layout l = t->LayoutFor(1);
    ASSERT_GE(l.lines.size(), 4u);
    EXPECT_EQ(l.lines[0].text, "one two");
    for (auto& line : l.lines) EXPECT_LE(line.width, 120.5f) << line.text;
    EXPECT_NEAR(t->PreferredSize(1), std::ceil(l.lines.size() * l.lineHeight), 0.01f);

    t->SetText("A rather long toast message");
    t->rectTransform()->SetSizeDelta({200, 30});
    t->resizeTextForBestFit = true;
    t->resizeTextMinSize = 8;
    t->resizeTextMaxSize = 40;
    int fitted = t->fittedFontSize();
    EXPECT_LT(fitted, 40);
    EXPECT_GT(fitted, 8);
    Text::Layout fit = t->LayoutFor(1);
    EXPECT_LE(fit.lines.size() * fit.lineHeight, 30.5f);
}

// Passwords show one mask per code point; the limit counts code points.
TEST_F(WidgetTest, PasswordMaskingAndCharacterLimit) {
    auto* f = MakeField(InputField::ContentType::Password, 4);
    Tap({550, 300});
    Type("pä55word");
    EXPECT_EQ(f->text(), "pä55");
    EXPECT_EQ(Shown(f), "****");
    EXPECT_EQ(f->DisplayText(), "****");
}

// Content types filter what is typed or set.
TEST_F(WidgetTest, ContentTypeFilters) {
    struct Case {
        InputField::ContentType type;
        const char* typed;
        const char* kept;
    } cases[] = {
        {InputField::ContentType::IntegerNumber, "-12-3a4", "-1234"},
        {InputField::ContentType::DecimalNumber, "3.1.4x", "3.14"},
        {InputField::ContentType::Alphanumeric, "ab c_1", "abc1"},
        {InputField::ContentType::Standard, "a\nb\tc", "abc"},
    };
    for (auto& c : cases) {
        auto* f = MakeField(c.type);
        f->SetTextWithoutNotify(c.typed);
        EXPECT_EQ(f->text(), c.kept) << c.typed;
    }
}

// Set-without-notify fires nothing; setting from code fires once when the value differs.
TEST_F(WidgetTest, SetWithoutNotifyFiresNothing) {
    auto* f = MakeField();
    f->SetTextWithoutNotify("quiet");
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(Shown(f), "quiet");
    f->SetText("quiet");
    EXPECT_TRUE(changes.empty());
    f->SetText("loud");
    EXPECT_EQ(changes, (std::vector<std::string>{"loud"}));

    auto* s = MakeRect(f->gameObject()->parent(), "slider", {0, -100}, {200, 20})->AddComponent<Slider>();
    std::vector<float> values;
    s->onValueChanged.AddListener([&](float v) { values.push_back(v); });
    s->SetMaxValue(10);
    s->SetValueWithoutNotify(4);
    EXPECT_TRUE(values.empty());
    EXPECT_EQ(s->value(), 4);
    s->SetValue(4);
    EXPECT_TRUE(values.empty());
    s->SetWholeNumbers(true);
    s->SetValue(6.4f);
    s->SetValue(20);  // clamped to the range
    EXPECT_EQ(values, (std::vector<float>{6, 10}));
}

// Limits set one after the other on a fresh slider report only values of the final range, and
// whole numbers round halves to even.
TEST_F(WidgetTest, SliderLimitsInTurnAndWholeNumberRounding) {
    auto* canvas = MakeCanvas();
    struct Case {
        float first, second;
        bool minFirst;
        std::vector<float> reported;
    };
    const Case cases[] = {
        {3, 8, true, {3}},       // min above the old max on the way
        {-5, -10, false, {-5}},  // max below the old min on the way
        {0.5f, 4, true, {0.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first);
        auto* s = MakeRect(canvas, "slider", {}, {200, 20})->AddComponent<Slider>();
        std::vector<float> values;
        s->onValueChanged.AddListener([&](float v) { values.push_back(v); });
        if (c.minFirst) {
            s->SetMinValue(c.first);
            s->SetMaxValue(c.second);
        } else {
            s->SetMaxValue(c.first);
            s->SetMinValue(c.second);
        }
        EXPECT_EQ(values, c.reported);
        EXPECT_GE(s->normalizedValue(), 0.0f);
    }

    auto* s = MakeRect(canvas, "whole", {}, {200, 20})->AddComponent<Slider>();
    s->SetMaxValue(10);
    s->SetWholeNumbers(true);
    for (auto [set, kept] : {std::pair{4.5f, 4.0f}, {5.5f, 6.0f}, {6.5f, 6.0f}, {7.49f, 7.0f}, {0.5f, 0.0f}}) {
        s->SetValue(set);
        EXPECT_EQ(s->value(), kept) << set;
    }
}

// Pressing along the slider sets the value from the position; dragging follows the pointer.
TEST_F(WidgetTest, SliderFollowsPointer) {
    auto* canvas = MakeCanvas();
    auto* g = MakeRect(canvas, "slider", {}, {200, 20});
    auto* area = MakeRect(g, "Fill Area", {}, {}, false);
    area->GetComponent<RectTransform>()->Stretch();
    auto* fill = MakeRect(area, "Fill", {}, {});
    fill->GetComponent<RectTransform>()->Stretch();
    auto* s = g->AddComponent<Slider>();
    s->fillRectPath = "Fill Area/Fill";
    s->SetMinValue(0);
    s->SetMaxValue(100);
    Press({450 + 50, 300});
    EXPECT_NEAR(s->value(), 25, 0.01f);
    Move({450 + 150, 300});
    EXPECT_NEAR(s->value(), 75, 0.01f);
    Release({450 + 150, 300});
    EXPECT_NEAR(fill->GetComponent<RectTransform>()->anchorMax().x, 0.75f, 1e-4f);
}

// Choosing an option through the open list fires the change once; choosing the same again
// fires nothing; the caption follows.
TEST_F(WidgetTest, DropdownChangeFiresOnce) {
    auto* canvas = MakeCanvas();
    auto* g = MakeRect(canvas, "dropdown", {}, {200, 40});
    MakeRect(g, "Label", {}, {200, 40}, false)->AddComponent<Text>();
    auto* d = g->AddComponent<Dropdown>();
    d->captionTextPath = "Label";
    d->AddOptions({"Spam", "Abuse", "Other"});
    std::vector<int> fired;
    d->onValueChanged.AddListener([&](int v) { fired.push_back(v); });

    Tap({550, 300});
    ASSERT_TRUE(d->expanded());
    Frame();  // layout of the list
    auto* item2 = d->list()->GetChild(2)->GetComponent<RectTransform>();
    Vector2 at = item2->screenRect().Center();
    Tap(at);
    EXPECT_FALSE(d->expanded());
    EXPECT_EQ(fired, (std::vector<int>{2}));
    EXPECT_EQ(g->FindDeep("Label")->GetComponent<Text>()->text(), "Other");

    Tap({550, 300});
    Frame();
    Tap(d->list()->GetChild(2)->GetComponent<RectTransform>()->screenRect().Center());
    EXPECT_EQ(fired.size(), 1u);
    d->SetValueWithoutNotify(0);
    EXPECT_EQ(fired.size(), 1u);
    // A click outside the open list closes it without a change.
    Tap({550, 300});
    Tap({50, 50});
    EXPECT_FALSE(d->expanded());
    EXPECT_EQ(fired.size(), 1u);
}

TEST_F(WidgetTest, ToggleFlipsOnClick) {
    auto* canvas = MakeCanvas();
    auto* g = MakeRect(canvas, "toggle", {}, {40, 40});
    MakeRect(g, "Checkmark", {}, {30, 30});
    auto* t = g->AddComponent<Toggle>();
    t->graphicPath = "Checkmark";
    std::vector<bool> fired;
    t->onValueChanged.AddListener([&](bool v) { fired.push_back(v); });
    t->SetIsOnWithoutNotify(false);
    auto* mark = g->FindDeep("Checkmark")->GetComponent<Image>();
    EXPECT_FALSE(mark->enabled());
    Tap({550, 300});
    EXPECT_TRUE(t->isOn());
    EXPECT_TRUE(mark->enabled());
    Tap({550, 300});
    EXPECT_EQ(fired, (std::vector<bool>{true, false}));
}

}  // namespace
