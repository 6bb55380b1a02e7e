/*
 * Registers itself with the engine for its lifetime and, on a key press, flips the physics
 * outlines, which reach the screen through the sink set here.
 */
#include "app/DebugKeys.h"

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/DebugDraw.h"

using namespace Platform;

DebugKeys::DebugKeys() {
    Physics2D::SetDebugSink([](Vector2 a, Vector2 b, Color c) { DebugDraw::Line(a, b, c, 1); });
    Engine::Get().AddSystem(this);
}

DebugKeys::~DebugKeys() {
    // The engine may already be gone at this point.
    if (Engine::Exists()) Engine::Get().RemoveSystem(this);
    Physics2D::SetDebugSink(nullptr);
}

void DebugKeys::OnInput() {
    if (Input::GetKeyDown(Key::D)) Physics2D::debugDraw = !Physics2D::debugDraw;
}
