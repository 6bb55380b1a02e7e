#pragma once
#include <functional>
#include <optional>

#include "framework/PrefabConfig.h"
#include "framework/SharedEnums.h"
#include "platform/core/GameObject.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/tween/TweenHandle.h"

namespace Platform {
class Object;
class Transform;
}  // namespace Platform

namespace Tumbleworks {

/// Steps the breakable material objects share: the contact impulse, their item-row numbers,
/// their 0.2 s damage loops, setting their pieces free and the effects they leave.
class MaterialUtil {
public:
    /// Burning and saw damage tick this often, in game time.
    static constexpr float kLoopPeriod = 0.2f;

    /// Length of the total impulse the contact reports.
    static float ContactImpulse(const Platform::Collision2D& collision);
    /// para1 to para3 of the item's row as an invariant float; 0 (and a warning) when the row
    /// lacks it or it is not a number.
    static float Para(ObjectID id, int index);
    /// Kills the loop in the field, then starts one calling tick every 0.2 s of game time
    /// until it is killed or its owner is disabled or destroyed (it stops while the time scale
    /// is 0).
    static void StartLoop(Platform::TweenHandle& loop, Platform::Object* owner, std::function<void()> tick);
    static void KillLoop(Platform::TweenHandle& loop);
    /// Shows the pieces container and sets every piece free, last to first: registered with the
    /// play field without an id, activated, pushed with push() as an impulse and detached to
    /// the scene root.
    static void ReleasePieces(Platform::Transform* container, const std::function<Platform::Vector2()>& push);
    /// Hides the in-game screen's panels when obj is the play field's selected object.
    static void HidePanelsIfSelected(const Platform::GameObject* obj);
    /// A pooled effect at the point and angle, with that local scale when one is given; null
    /// without its template.
    static Platform::GameObject* SpawnEffect(VexaFramework::PrefabKey key, Platform::Vector3 position, float rotationZ,
                                             std::optional<Platform::Vector3> localScale = std::nullopt);
    /// The other side of a contact as T: the first component answering it on the other
    /// collider's object, else on the object of that collider's body; owner gets that object.
    template <class T>
    static T* OtherAnswering(const Platform::Collision2D& collision, Platform::GameObject** owner = nullptr) {
        Platform::GameObject* candidates[] = {collision.gameObject,
                                              collision.rigidbody ? collision.rigidbody->gameObject() : nullptr};
        for (Platform::GameObject* g : candidates)
            if (T* found = g ? g->GetComponent<T>() : nullptr) {
                if (owner) *owner = g;
                return found;
            }
        return nullptr;
    }
    /// Plays a sound that restarts instead of overlapping.
    static void PlayBreakSound(VexaFramework::SoundID sound);
};

}  // namespace Tumbleworks
