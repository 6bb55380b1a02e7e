/*
 * Turns a start-up failure into a log line, a stored reason and, when an engine exists, a message
 * on a canvas of its own. Later failures are logged but change neither the stored reason nor the
 * screen until Reset clears the record.
 */
#include "framework/StartupStatus.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

using namespace Platform;

namespace VexaFramework {

void StartupStatus::Fail(const std::string& why) {
    Log::Error("Start-up failed: " + why);
    if (failed_) return;  // the first reason is the one shown
    // Set before the screen is built, so a Fail raised while building it only logs and cannot
    // start a second screen.
    failed_ = true;
    reason_ = why;
    if (Engine::Exists()) Guarded("start-up failure screen", [&] { ShowOnScreen("Start-up failed: " + why); });
}

// Clears the record only; a canvas already made by ShowOnScreen is left in the scene.
void StartupStatus::Reset() {
    failed_ = false;
    reason_.clear();
}

void StartupStatus::ShowOnScreen(const std::string& text) {
    GameObject* canvas = GameObject::Create("StartupError");
    canvas->dontDestroyOnLoad = true;
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<CanvasScaler>();
    canvas->AddComponent<Canvas>()->sortingOrder = 32000;
    GameObject* back = GameObject::Create("background", canvas);
    back->AddComponent<RectTransform>()->Stretch();
    back->AddComponent<Image>()->color = Color{0.12f, 0.05f, 0.05f, 0.92f};
    GameObject* label = GameObject::Create("message", canvas);
    auto* rect = label->AddComponent<RectTransform>();
    rect->Stretch();
    rect->SetOffsetMin({40, 40});
    rect->SetOffsetMax({-40, -40});
    auto* t = label->AddComponent<Text>();
    t->fontSize = 28;
    t->alignment = TextAnchor::MiddleCenter;
    t->color = Color{1, 0.85f, 0.8f, 1};
    t->SetText(text);
}

}  // namespace VexaFramework
