#pragma once
#include <memory>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"
#include "platform/routine/Routine.h"
#include "platform/routine/RoutineHandle.h"
#include "playfield/BaseObjectController.h"
#include "playfield/IActiveWhileAutoAttack.h"

namespace Platform {
class Animator;
class AudioSource;
class Template;
}  // namespace Platform

namespace Tumbleworks {

/// The spell book: held, it floats over its holder's head; while the holder attacks it sends a
/// lightning ball after each living thing near it (at most maxLightningBall), and each ball
/// strikes its target with a bolt about every two seconds.
///
/// Template contract: an Animator with the states "Default" and "Fly"; an AudioSource on the
/// root; the ball template "Other/LightningCircle".
class MagicbookController : public BaseObjectController, public IActiveWhileAutoAttack {
public:
    static void DescribeType(Platform::ComponentTypeBuilder<MagicbookController>& t);

    static constexpr float kSearchPeriod = 0.2f;
    static constexpr float kFollowBook = 0.01f;
    static constexpr float kFollowBall = 0.05f;
    static constexpr float kReach = 1.2f;
    static constexpr float kFirstStrike = 2;
    static constexpr float kStrikeMin = 1.8f;
    static constexpr float kStrikeMax = 2.2f;
    static constexpr float kRayLength = 15;
    static constexpr Platform::Vector2 kOverHead{0, 0.6f};

    /// One live ball: its target and its routine.
    struct BallEntry {
        Platform::Ref<Platform::GameObject> ball;
        Platform::Ref<Platform::Transform> target;
        Platform::RoutineHandle routine;
    };

    /// The holder's root object, or none.
    Platform::Ref<Platform::GameObject> owner;
    Platform::RoutineHandle corouActive;
    float cacheGravityScale = 1;
    bool isActived = false;
    bool isAutoAttack = false;
    std::shared_ptr<const Platform::Template> lightningBallPrefab;
    float radiusAttack = 0;
    int maxLightningBall = 0;
    /// In the order the balls were sent.
    std::vector<BallEntry> dictLightningBallTarget;
    Platform::Vector2 offsetTarget{0, 0.55f};
    Platform::Ref<Platform::Animator> mAnimator;

    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void Pin(bool isPin) override;
    void AutoAttack(bool isActive) override;
    bool IsHumanCanHold() override { return !isHumanHolding; }
    void HumanPickup(int layerHuman, IHumanController* humanScript) override;
    void HumanDrop() override;

    /// One search round: sends balls after living things within reach.
    void FindLiveObjects();
    /// Strikes so far (a test's counter).
    int strikes() const { return strikes_; }

private:
    Platform::Routine ieActive();
    Platform::Routine ieLightningFollowTarget(Platform::Ref<Platform::GameObject> ball,
                                              Platform::Ref<Platform::Transform> target);
    void Strike(Platform::GameObject* ball, Platform::Transform* target);
    void StopFollow();
    /// Gravity off while held: cached first.
    void Float();
    void Settle();
    void RemoveAllBalls();
    void RemoveBall(const Platform::GameObject* ball);
    void PlayState(const char* state);
    Platform::Vector2 Position();
    bool floating_ = false;  // gravity off by Float, cached in cacheGravityScale
    int strikes_ = 0;
};

}  // namespace Tumbleworks
