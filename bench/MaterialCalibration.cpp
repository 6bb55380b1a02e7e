// Tuning runs of the material items on the engine as the game uses it, headless on the fixed
// 0.02 s step: every item of the Material menu dropped onto flat ground from 0.5, 1, 2 and 4
// units (its lowest point that high), flat and tipped 35 degrees onto a corner, and each hit by
// the iron block from 3 units. Prints a table of what broke; run it after changing the material
// rows (health, break, damage), masses, colliders or the solver settings. The suite's scene test
// checks the same drops on the grass of map 1.
//
//   build/bin/bench_MaterialCalibration
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/HumanBenchWorld.h"
#include "framework/EnumNames.h"
#include "humans/HumansTypes.h"
#include "platform/assets/Instantiator.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "playfield/BrickwallController.h"
#include "playfield/GlassObjectController.h"
#include "playfield/PlayfieldTypes.h"
#include "playfield/TreeController.h"
#include "playfield/WoodBoxController.h"
#include "world/WorldTypes.h"

using namespace Platform;
using namespace Tumbleworks;

namespace {

Rect Bounds(const GameObject* g) {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (auto* c : g->GetComponentsInChildren<Collider2D>()) {
        Rect r = c->bounds();
        x0 = std::min(x0, r.x), y0 = std::min(y0, r.y);
        x1 = std::max(x1, r.x + r.width), y1 = std::max(y1, r.y + r.height);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

bool Broken(const Ref<GameObject>& ref) {
    GameObject* g = ref.Get();
    if (!g || g->IsDestroying() || !g->activeInHierarchy()) return true;
    if (auto* w = g->GetComponent<BrickwallController>()) return w->IsBroken();
    if (auto* b = g->GetComponent<WoodBoxController>()) return b->isBreaked;
    if (auto* t = g->GetComponent<TreeController>()) return t->IsBroken();
    if (auto* s = g->GetComponent<GlassObjectController>()) return s->IsBroken();
    return false;
}

/// The item's template with its lowest point `height` above the ground, at rest, tipped by
/// `tilt` degrees; null without a template.
GameObject* Stand(HumanBench::World& world, ObjectID id, float x, float tilt, float height) {
    const std::string& path = world.game->gameDataMgr->GetDataItem(id).prefabPath;
    GameObject* g = path.empty() ? nullptr : Instantiator::Instantiate(path, Vector3{x, 20, 0}, 0);
    if (!g) return nullptr;
    g->transform()->SetLocalRotationZ(tilt);
    world.Step(1);  // a physics step builds its shapes
    Rect b = Bounds(g);
    Vector3 p = g->transform()->position();
    g->transform()->SetPosition({x - (b.x + b.width / 2 - p.x), p.y - b.y + height, 0});
    if (auto* body = g->GetComponent<Rigidbody2D>()) {
        body->SetVelocity({0, 0});
        body->SetAngularVelocity(0);
    }
    return g;
}

/// "whole" or "BROKEN" after 90 steps.
const char* Drop(ObjectID id, float tilt, float height) {
    HumanBench::World world;
    Ref<GameObject> g = Stand(world, id, 0, tilt, height);
    if (!g.Get()) return "  -   ";
    world.Step(90);
    return Broken(g) ? "BROKEN" : "whole ";
}

/// The iron block dropped from 3 units onto the item standing on the ground.
const char* IronHit(ObjectID id) {
    HumanBench::World world;
    Ref<GameObject> g = Stand(world, id, 0, 0, 0.01f);
    if (!g.Get()) return "  -   ";
    world.Step(20);
    if (Broken(g)) return "fell  ";
    Rect b = Bounds(g.Get());
    const std::string& iron = world.game->gameDataMgr->GetDataItem(ObjectID::Iron1ton).prefabPath;
    Instantiator::Instantiate(iron, Vector3{b.x + b.width / 2, b.y + b.height + 3 + 0.6f, 0}, 0);
    world.Step(150);
    return Broken(g) ? "BROKEN" : "whole ";
}

}  // namespace

int main() {
    RegisterPlayfieldTypes();
    RegisterHumansTypes();
    RegisterWorldTypes();
    std::vector<ObjectID> items;
    {
        HumanBench::World world;
        items = world.game->gameDataMgr->GetWeaponsGroup(CategoryItemType::Material);
    }
    const float heights[] = {0.5f, 1, 2, 4};
    std::printf("%-18s %-27s   %-27s   %s\n", "item", "flat 0.5 / 1 / 2 / 4", "corner 0.5 / 1 / 2 / 4", "iron from 3");
    int shortBreaks = 0;
    for (ObjectID id : items) {
        std::string row;
        for (float tilt : {0.0f, 35.0f}) {
            for (float h : heights) {
                const char* r = Drop(id, tilt, h);
                if (h <= 2 && id != ObjectID::Glass && r[0] == 'B') ++shortBreaks;
                row += r;
                row += ' ';
            }
            row += "  ";
        }
        row += IronHit(id);
        std::printf("%-18s %s\n", VexaFramework::EnumName(id).c_str(), row.c_str());
    }
    std::printf("breaks from 2 units or less, glass aside: %d\n", shortBreaks);
    return 0;
}
