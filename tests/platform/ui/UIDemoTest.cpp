/*
 * Drives an instantiated demonstration screen with injected touches, text and keys, then reads
 * back label texts, positions and pixels. Build hooks listeners onto the widgets and must come
 * before CentreOf, which looks objects up under demo. Those listeners write into labels and into
 * clicked, and the touch test checks the results there.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/assets/Instantiator.h"
#include "platform/assets/Template.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIAnimator.h"
#include "tests/platform/ui/DrawFixture.h"

using namespace Platform;

namespace {

class UIDemoTest : public Testing::DrawFixture {
protected:
    void Build() {
        demo = Instantiator::Instantiate("Demo/UIDemo");
        ASSERT_NE(demo, nullptr);
        for (auto* b : demo->GetComponentsInChildren<Button>())
            b->onClick.AddListener([this, name = b->gameObject()->name] { clicked.push_back(name); });
        toastText = demo->FindDeep("txt_content")->GetComponent<Text>();
        auto* value = demo->FindDeep("txt_value")->GetComponent<Text>();
        // The cast drops the fraction, so 74.9 would read "Strength: 74".
        demo->FindDeep("Slider")->GetComponent<Slider>()->onValueChanged.AddListener(
            [value](float v) { value->SetText("Strength: " + std::to_string(static_cast<int>(v))); });
        auto* toast = demo->FindDeep("Toast")->GetComponent<UIAnimator>();
        demo->FindDeep("InputField")
            ->GetComponent<InputField>()
            ->onSubmit.AddListener([this, toast](const std::string& s) {
                toastText->SetText("Hello, " + s + "!");
                toast->Play("Show");
            });
        // Frames run here so that layout has placed the widgets before a test reads their
        // positions.
        Step(30);
    }
    Vector2 CentreOf(const char* name) { return RectOf(demo->FindDeep(name))->screenRect().Center(); }
    // Text and key press reach the same frame; the key's release is fed after it and waits for the
    // next frame.
    void TypeAndPress(const std::string& s, Key k) {
        Input::FeedText(s);
        Input::FeedKey(k, true);
        Frame();
        Input::FeedKey(k, false);
    }

    GameObject* demo = nullptr;
    Text* toastText = nullptr;
    // Grows over the whole test and is never cleared, so later checks count earlier clicks too.
    std::vector<std::string> clicked;
};

TEST_F(UIDemoTest, TemplateIsSound) {
    auto problems = Template::Validate("Demo/UIDemo");
    // ADD_FAILURE does not stop the test, so one run lists every problem.
    for (auto& p : problems) ADD_FAILURE() << p.ToString();
}

// The demonstration screen driven by injected touches: a button of the scroll view clicks, a
// drag scrolls instead, the name field submits into the toast, the password is masked, the
// slider follows the finger; the screenshot shows the toast's text.
TEST_F(UIDemoTest, WorksByTouchAndDrawsReadableText) {
    Build();
    Tap(CentreOf("Button 2"));
    EXPECT_EQ(clicked, (std::vector<std::string>{"Button 2"}));

    auto* content = RectOf(demo->FindDeep("Content"));
    Vector2 start = CentreOf("Button 1");
    Press(start);
    // The first 20 px step starts the drag, leaving 80 px of finger travel to scroll the content.
    for (float dy : {20.0f, 60.0f, 100.0f}) Move(start + Vector2{0, dy});
    Release(start + Vector2{0, 100});
    // Still the one click from Button 2: the drag took the pointer from Button 1.
    EXPECT_EQ(clicked.size(), 1u);
    EXPECT_GT(content->anchoredPosition().y, 40);

    Tap(CentreOf("InputField"));
    TypeAndPress("Ada", Key::Return);
    EXPECT_EQ(toastText->text(), "Hello, Ada!");
    Tap(CentreOf("Password"));
    Input::FeedText("secret");
    Frame();
    EXPECT_EQ(demo->FindDeep("Password")->FindDeep("Text")->GetComponent<Text>()->text(), "******");

    // Three quarters along this area must read 75, so the slider runs from 0 to 100.
    Rect slider = RectOf(demo->FindDeep("Handle Slide Area"))->screenRect();
    Tap({slider.x + slider.width * 0.75f, slider.Center().y});
    EXPECT_EQ(demo->FindDeep("txt_value")->GetComponent<Text>()->text(), "Strength: 75");

    Step(30);  // the toast's Show state settles
    EXPECT_TRUE(WritePng("out_ui_demo.png"));
    Rect toast = RectOf(demo->FindDeep("Toast"))->screenRect();
    int bright = 0;
    // Edges are cut to whole pixels and the far one is excluded: x 10.6 with width 100 scans 10 to
    // 109.
    for (int y = static_cast<int>(toast.y); y < static_cast<int>(toast.y + toast.height); ++y)
        for (int x = static_cast<int>(toast.x); x < static_cast<int>(toast.x + toast.width); ++x)
            if (PixelAt(x, y).r > 200) ++bright;
    EXPECT_GT(bright, 300);  // white glyphs on the dark toast
}

}  // namespace
