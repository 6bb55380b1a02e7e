#include "app/DemoScene.h"

#include <cmath>

#include "platform/assets/Resources.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/DebugDraw.h"
#include "platform/render/ShapeSprite.h"
#include "platform/render/SpriteRenderer.h"

using namespace Platform;

namespace {

/// Moves in a straight line, turns, and bounces off the camera's edges.
class Bouncer : public Behaviour {
public:
    Vector2 velocity{1, 1};
    float spin = 45;
    void Update() override {
        Camera* cam = Camera::main();
        auto* sr = gameObject()->GetComponent<SpriteRenderer>();
        if (!cam || !sr) return;
        float dt = Time::deltaTime();
        transform()->Translate(Vector3(velocity * dt));
        transform()->Rotate(spin * dt);
        Rect view = cam->worldRect(), b = sr->bounds();
        if ((b.x < view.x && velocity.x < 0) || (b.x + b.width > view.x + view.width && velocity.x > 0)) velocity.x = -velocity.x;
        if ((b.y < view.y + 0.6f && velocity.y < 0) || (b.y + b.height > view.y + view.height && velocity.y > 0))
            velocity.y = -velocity.y;
    }
};

/// Sits under the pointer; a ring shows while the button is held.
class FollowPointer : public Behaviour {
public:
    void Update() override {
        Camera* cam = Camera::main();
        if (!cam) return;
        Vector3 world = cam->ScreenToWorldPoint(Vector3(Input::mousePosition()));
        transform()->SetPosition({world.x, world.y, 0});
        if (Input::GetMouseButton()) DebugDraw::Circle(world, 0.5f, Color{1, 1, 0.3f, 1}, 3);
    }
};

nlohmann::json Shape(const char* shape, float w, float h, const char* fill) {
    return {{"shape", shape}, {"size", {{"x", w}, {"y", h}}}, {"fill", fill}, {"outline", "#1b1b1b"},
            {"outlineWidth", 3}, {"shading", 0.35}};
}

GameObject* Place(const char* name, std::shared_ptr<Sprite> sprite, Vector2 at, const char* layer, int order) {
    GameObject* g = GameObject::Create(name);
    g->transform()->SetPosition({at.x, at.y, 0});
    auto* sr = g->AddComponent<SpriteRenderer>();
    sr->sprite = std::move(sprite);
    sr->sortingLayerName = layer;
    sr->sortingOrder = order;
    return g;
}

}  // namespace

void DemoScene::Build() {
    GameObject* camObj = GameObject::Create("Main Camera");
    camObj->tag = "MainCamera";
    camObj->transform()->SetPosition({0, 0, -10});
    auto* cam = camObj->AddComponent<Camera>();
    cam->orthographicSize = 3;
    cam->backgroundColor = {0.55f, 0.75f, 0.92f, 1};

    // The floor: one tile repeated across the bottom of the view.
    GameObject* floor = Place("Floor", Sprite::FromJson(Shape("box", 50, 50, "#6b8e3a")), {0, -2.75f}, "Default", 0);
    auto* floorRenderer = floor->GetComponent<SpriteRenderer>();
    floorRenderer->drawMode = SpriteDrawMode::Tiled;
    floorRenderer->size = {12, 0.5f};

    struct Mover {
        const char* name;
        nlohmann::json shape;
    };
    std::vector<Mover> movers = {
        {"Ball", Shape("circle", 64, 64, "#e0533d")},
        {"Crate", Shape("box", 72, 72, "#b07a3b")},
        {"Capsule", Shape("capsule", 110, 44, "#4a7fd6")},
        {"Gem", {{"shape", "polygon"},
                 {"size", {{"x", 80}, {"y", 80}}},
                 {"points", {{{"x", 40}, {"y", 2}}, {{"x", 78}, {"y", 40}}, {{"x", 40}, {"y", 78}}, {{"x", 2}, {"y", 40}}}},
                 {"fill", "#9a4fd0"},
                 {"outline", "#2a1038"},
                 {"outlineWidth", 3},
                 {"shading", 0.4}}},
    };
    // A resource-made shape as well, when the content has it.
    if (auto ring = Resources::Load<Sprite>("Demo/Ring")) movers.push_back({"Ring", ring->source});
    int order = 0;
    for (auto& m : movers) {
        auto sprite = m.shape.is_string() ? Sprite::Load(m.shape.get<std::string>()) : Sprite::FromJson(m.shape);
        GameObject* g = Place(m.name, sprite, {Random::Range(-3.0f, 3.0f), Random::Range(-1.0f, 2.0f)}, "Object", order++);
        auto* b = g->AddComponent<Bouncer>();
        float angle = Random::Range(0.0f, 6.283f);
        b->velocity = Vector2{std::cos(angle), std::sin(angle)} * Random::Range(1.0f, 2.5f);
        b->spin = Random::Range(-120.0f, 120.0f);
    }

    GameObject* pointer = Place("Pointer", Sprite::FromJson(Shape("circle", 28, 28, "#ffe14d")), {0, 0}, "Effect", 0);
    pointer->AddComponent<FollowPointer>();
}
