#pragma once
#include <string>

#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "tests/support/EngineFixture.h"

namespace Testing {

/// Engine fixture with helpers for small physics scenes.
class PhysicsFixture : public EngineFixture {
protected:
    /// A static box of a size centred at a point (no body: its own static body).
    Platform::BoxCollider2D* Ground(Platform::Vector2 center = {0, -0.5f}, Platform::Vector2 size = {20, 1}) {
        auto* g = Platform::GameObject::Create("Ground");
        g->transform()->SetPosition({center.x, center.y, 0});
        auto* c = g->AddComponent<Platform::BoxCollider2D>();
        c->SetSize(size);
        return c;
    }
    /// A dynamic box body.
    Platform::Rigidbody2D* Box(Platform::Vector2 at, Platform::Vector2 size = {1, 1}, std::string name = "Box",
                               Platform::GameObject* parent = nullptr) {
        auto* g = Platform::GameObject::Create(std::move(name), parent);
        g->transform()->SetPosition({at.x, at.y, 0});
        auto* rb = g->AddComponent<Platform::Rigidbody2D>();
        g->AddComponent<Platform::BoxCollider2D>()->SetSize(size);
        return rb;
    }
    static Platform::Vector2 Pos(Platform::GameObject* g) {
        Platform::Vector3 p = g->transform()->position();
        return {p.x, p.y};
    }
};

}  // namespace Testing
