/*
 * Turns the drawn selection rectangle into entries of the play field's multilObjectSelected.
 * Update copies the sprite's size into the trigger box, the physics engine then reports colliders
 * entering and leaving, and both handlers first map a collider to the object that stands for it. A
 * counter per object in overlaps_ decides when that object joins and leaves; enabling and
 * disabling reset the counters.
 */
#include "playfield/RectMultilSelectController.h"

#include <algorithm>
#include <cmath>

#include "framework/GameConfig.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/SpriteRenderer.h"
#include "playfield/CastHit.h"
#include "playfield/GameplayMgr.h"
#include "playfield/IGeneralObject.h"
#include "playfield/IVehiclePart.h"

using namespace Platform;

namespace Tumbleworks {

void RectMultilSelectController::Awake() {
    boxCollider2D = gameObject()->GetComponent<BoxCollider2D>();
    spriteRenderer = gameObject()->GetComponent<SpriteRenderer>();
}

void RectMultilSelectController::OnEnable() {
    isIgnoreTrigger = false;
    totalObjectSelected = 0;
    overlaps_.clear();
}

void RectMultilSelectController::OnDisable() {
    // This method leaves the play field's selection alone; just the rectangle's own counts start
    // over.
    totalObjectSelected = 0;
    overlaps_.clear();
}

void RectMultilSelectController::ZeroCollider() {
    if (BoxCollider2D* box = boxCollider2D.Get()) {
        // The next Update fits the box to the drawn rectangle again.
        box->SetSize({kMinShapeSize, kMinShapeSize});
        box->SetOffset({0, 0});
    }
}

void RectMultilSelectController::Update() {
    BoxCollider2D* box = boxCollider2D.Get();
    SpriteRenderer* sprite = spriteRenderer.Get();
    if (!box || !sprite) return;
    Vector2 drawn = sprite->size;
    // A box is never thinner than the engine's least shape (a rectangle swept along one axis).
    Vector2 size{std::max(std::fabs(drawn.x), kMinShapeSize), std::max(std::fabs(drawn.y), kMinShapeSize)};
    // The offset keeps the sign that the size drops: a rectangle drawn as (-4, 2) gets a box of
    // (4, 2) centred at (-2, 1).
    Vector2 offset = drawn * 0.5f;
    // Only a change rebuilds the shape, so a still rectangle keeps its contacts.
    if (box->size() != size) box->SetSize(size);
    if (box->offset() != offset) box->SetOffset(offset);
}

GameObject* RectMultilSelectController::StandIn(Collider2D* collider) {
    GameObject* g = CastHit::ObjectOf(collider);
    if (!GameplayMgr::Exists(g) || !g->GetComponent<IGeneralObject>()) return nullptr;
    // A vehicle part still joined to its vehicle is selected as the vehicle.
    if (auto* part = g->GetComponent<IVehiclePart>(); part && part->IsConnectedMainVehicle())
        if (GameObject* vehicle = part->GetParentControll(); GameplayMgr::Exists(vehicle)) return vehicle;
    // Also reached by a joined part whose vehicle no longer exists; it then stands for itself.
    return g;
}

int& RectMultilSelectController::Overlaps(GameObject* g) {
    // Entries of destroyed objects go first. The returned reference points into the vector, so it
    // holds just until the next change to overlaps_.
    std::erase_if(overlaps_, [](const auto& e) { return !e.first; });
    for (auto& e : overlaps_)
        if (e.first.Get() == g) return e.second;
    overlaps_.emplace_back(g, 0);
    return overlaps_.back().second;
}

void RectMultilSelectController::OnTriggerEnter2D(Collider2D* other) {
    if (isIgnoreTrigger) return;
    GameObject* g = StandIn(other);
    GameplayMgr* field = GameplayMgr::Current();
    if (!g || !field) return;
    // With two colliders of one object, the count goes 1, 2 on entering and 1, 0 on leaving; the
    // selection changes at the first 1 and at the 0.
    if (++Overlaps(g) > 1) return;
    auto& selection = field->multilObjectSelected;
    if (std::any_of(selection.begin(), selection.end(), [g](const auto& r) { return r.Get() == g; })) return;
    ++totalObjectSelected;
    if (auto* general = g->GetComponent<IGeneralObject>())
        general->ShowHighLight(VexaFramework::GameConfig::ColorHighlightYellow);
    selection.push_back(g);
}

void RectMultilSelectController::OnTriggerExit2D(Collider2D* other) {
    if (isIgnoreTrigger) return;
    GameObject* g = StandIn(other);
    GameplayMgr* field = GameplayMgr::Current();
    if (!g || !field) return;
    int& count = Overlaps(g);
    // An exit without a recorded enter, as after the counts were cleared, finds a fresh 0 here and
    // must not go below it.
    if (count > 0) --count;
    if (count > 0) return;
    // count refers into this vector and is not to be used after the erase.
    std::erase_if(overlaps_, [g](const auto& e) { return e.first.Get() == g; });
    auto& selection = field->multilObjectSelected;
    auto it = std::find_if(selection.begin(), selection.end(), [g](const auto& r) { return r.Get() == g; });
    if (it == selection.end()) return;
    --totalObjectSelected;
    if (auto* general = g->GetComponent<IGeneralObject>()) general->HideHighLight();
    selection.erase(it);
}

}  // namespace Tumbleworks
