#pragma once
#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"
#include "playfield/CastHit.h"

namespace Platform {
class GameObject;
struct Touch;
}  // namespace Platform

namespace Tumbleworks {

class GameplayMgr;

/// What every touch on the play field means, decided once per frame while play is shown: a
/// drag out of the item menu, a tap that drops the chosen item, grabbing an object with the
/// finger joint, a double tap, a hold that starts the selection rectangle, a pan, a two-finger
/// zoom, a connection tool's line and a power that follows the finger. It keeps the record of
/// the one gesture in progress; the play-field manager runs it from its touch routine.
class TouchRoutine {
public:
    static constexpr float kSelectRadius = 0.12f;
    /// Real time between a press on an item button and the test whether it is dragged out.
    static constexpr float kMenuDragWait = 0.1f;
    /// The finger body and a dragged item move only when the finger is farther than this.
    static constexpr float kFollowThreshold = 0.03f;
    /// Share of the remaining distance the finger body, a dragged item and the pan cover a frame.
    static constexpr float kSmoothing = 0.8f;
    static constexpr float kPauseGroundRadius = 0.02f;
    /// World distance of finger spread per unit of camera size.
    static constexpr float kPinchDivisor = 1.5f;
    static constexpr float kCameraDepth = -10;
    static constexpr float kFingerCorrection = 0.2f;
    static constexpr float kFingerMaxForce = 100000;

    explicit TouchRoutine(GameplayMgr& field) : field_(field) {}

    // The gesture record.
    /// The object under the finger at touch-down.
    CastHit hitResult;
    /// True until the finger moved farther than MaxDeltaDistanceTouchClick from startTouchDown.
    bool isTouchNoMove = true;
    float timeTouchDown = 0;
    /// The object under the finger while a connection tool is dragged.
    CastHit hitTargetConnect;
    Platform::Vector2 worldTouchPos{};
    Platform::Vector2 startTouchDown{};
    /// The object being dragged out of the item menu.
    Platform::Ref<Platform::GameObject> objectDrag;
    Platform::Vector3 currentPosCam{};
    Platform::Vector2 startPosCam{};
    Platform::Vector2 posTouchDownCamStatic{};
    // Beside it: the pinch and the finger that owns the gesture.
    float startDistane2Touch = 0;
    float startCameraSize = 0;
    bool isStartScale = false;
    int fingerId1Touch = -1;

    /// The frame's touches. True when a press on an item button waits for the menu-drag test,
    /// which the caller runs after kMenuDragWait of real time.
    bool Step();
    /// Whether the pressed item was dragged out of the menu to the right: then it is made.
    void MenuDragTest();
    /// The end of every frame's step: a full-screen ad ends the gesture.
    void EndOfStep();
    /// The owning finger moved.
    void MoveSelectObject(const Platform::Touch& touch);
    /// The owning finger lifted (or was cancelled, which creates nothing: no tap drop, no link);
    /// without a touch (an ad interrupted) the latest world point stands for it.
    void EndSelectObject(const Platform::Touch* touch, bool cancelled = false);
    /// Play resets in the middle of a gesture: what the gesture made or shows goes with it.
    void Abandon();

private:
    bool TouchDown(const Platform::Touch& touch, int index);
    void TouchOnObject(const CastHit& hit);
    void BeginPan(const Platform::Touch& touch);
    void Hold();
    void EndMenuDrag(Platform::Vector2 endPoint);
    void TwoFingers();
    void Zoom();
    bool Owns(const Platform::Touch& touch) const;
    Platform::Vector2 World(Platform::Vector2 screen) const;
    Platform::Vector2 StaticWorld(Platform::Vector2 screen) const;
    bool Paused() const;
    void ReturnPreviewLine();

    GameplayMgr& field_;
    /// The gesture began over the interface: only a drag out of the item menu goes on from there.
    bool beganOverUI_ = false;
};

}  // namespace Tumbleworks
