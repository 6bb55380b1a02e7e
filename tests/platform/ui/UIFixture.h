#pragma once
#include <memory>

#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "tests/support/EngineFixture.h"

namespace Testing {

/// A stepped engine with an EventSystem, a 1100 x 600 screen and helpers that build canvases
/// and rectangles and drive the mouse finger (touch 0) one frame per call.
class UIFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Platform::Input::Reset();
        Platform::Input::SetScreenSize({1100, 600});
        events = std::make_unique<Platform::EventSystem>();
    }
    void TearDown() override {
        engine->Shutdown();
        events.reset();
        Platform::Input::Reset();
        EngineFixture::TearDown();
    }

    Platform::GameObject* MakeCanvas(const char* name = "Canvas", int order = 0, bool scaler = true) {
        auto* g = Platform::GameObject::Create(name);
        g->AddComponent<Platform::RectTransform>();
        if (scaler) g->AddComponent<Platform::CanvasScaler>();
        g->AddComponent<Platform::Canvas>()->sortingOrder = order;
        return g;
    }
    /// A rectangle with a raycast-target image, anchored at the parent's centre.
    Platform::GameObject* MakeRect(Platform::GameObject* parent, const char* name, Platform::Vector2 pos,
                                   Platform::Vector2 size, bool image = true) {
        auto* g = Platform::GameObject::Create(name, parent);
        auto* r = g->AddComponent<Platform::RectTransform>();
        r->SetSizeDelta(size);
        r->SetAnchoredPosition(pos);
        if (image) g->AddComponent<Platform::Image>();
        return g;
    }

    /// One frame with the mouse finger pressed, moved or released at p (screen pixels).
    void Press(Platform::Vector2 p) {
        Platform::Input::FeedMouseButton(true, p);
        Frame();
    }
    void Move(Platform::Vector2 p) {
        Platform::Input::FeedMouseMove(p);
        Frame();
    }
    void Release(Platform::Vector2 p) {
        Platform::Input::FeedMouseMove(p);
        Platform::Input::FeedMouseButton(false, p);
        Frame();
    }
    void Tap(Platform::Vector2 p) {
        Press(p);
        Release(p);
    }
    void Frame() {
        Platform::Input::BeginFrame();
        Step(1);
    }

    std::unique_ptr<Platform::EventSystem> events;
};

}  // namespace Testing
