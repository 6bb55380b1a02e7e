#pragma once
#include <cstdint>
#include <map>
#include <set>

#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"
#include "platform/tween/TweenHandle.h"

namespace Platform {
class Collision2D;
class GameObject;
class Object;
}  // namespace Platform

namespace Tumbleworks {

/// The cuts a running saw holds, one per contact (by the contact's id): the looping effect of
/// the touched material, the damage tick and the contact's latest point. Shared by the placeable
/// saws and the saws built into characters.
class SawCutTable {
public:
    struct Entry {
        Platform::Ref<Platform::GameObject> other;
        Platform::Ref<Platform::GameObject> effect;
        Platform::TweenHandle tick;
        Platform::Vector2 point{};
        bool hasPoint = false;
    };
    std::map<uint32_t, Entry> entries;
    /// The snow a saw cuts throws up its own spray (the character chainsaw shows none).
    bool snowEffect = true;
    /// A contact without a point still shows the effect, held until the contact ends (it is
    /// neither hurt nor told of the cut).
    bool effectWithoutPoint = false;
    /// Contacts whose cut was ended early (switched off, disabled): their own end, which may
    /// still come, tells the object nothing again.
    std::set<uint32_t> endedContacts;

    /// A contact of the saw's collider tagged "Saw" begins: the effect, damage at once and a
    /// tick of damage / 10 every tickSeconds (none when not positive), then SawTrigger.
    void Enter(Platform::Collision2D& collision, Platform::GameObject* saw, Platform::Object* owner, float damage,
               float tickSeconds);
    /// Keeps the contact's current first point for its ticks.
    void Stay(Platform::Collision2D& collision);
    /// The contact ends: its cut ends and the object hears SawExit.
    void Exit(Platform::Collision2D& collision, Platform::GameObject* saw);
    /// Ends every cut: ticks killed, effects returned and, with saw, SawExit once per object
    /// that still exists.
    void EndAll(Platform::GameObject* saw);

    static Platform::GameObject* OwnerOf(const Platform::Collision2D& collision);
    /// The saw's own collider in this contact is tagged "Saw" (it is running).
    static bool IsSawContact(const Platform::Collision2D& collision);

private:
    void EndEntry(Entry& entry);
};

}  // namespace Tumbleworks
