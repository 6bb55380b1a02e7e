#pragma once
#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Vector2.h"
#include "platform/physics/RaycastHit2D.h"

namespace Platform {

class Collider2D;

/// Which colliders a query or an overlap test may report.
struct ContactFilter2D {
    uint32_t layerMask = 0xffffffffu;
    bool useTriggers = true;
};

/// The physics world of the current engine: settings, layer matrix and queries. The world is
/// made on first use for the current engine (a new engine gets a new world with default
/// settings) and runs as a frame system: each fixed step applies pending transform moves and
/// shape changes, constant forces, steps Box2D (8 velocity, 3 position iterations), checks
/// joint breaks, writes body poses back to transforms, then delivers break and contact
/// callbacks (never inside Box2D).
///
/// Contact callbacks: per pair of logical colliders, to the behaviours of the collider's object
/// and of its body's object (once each); Collision2D names the other side `collider`,
/// `rigidbody`, `gameObject` and the receiver's own `otherCollider`, `otherRigidbody`; normals
/// point toward the receiver. Every enter gets exactly one exit (same contactId), whatever
/// ends the contact; exits caused outside a step come after the next step, or in the next
/// frame when it runs no step. Enters and exits go out in the order they happened (the exit of
/// a contact before the enter of the same pair made again). A behaviour hears a contact from
/// the enter it heard to its exit: the exit reaches it even when it was disabled or its object
/// deactivated since; one that starts running during a contact hears the next one. Stay comes
/// after every step while a body of the pair is awake (Box2D leaves sleeping contacts as they
/// are). A shape rebuild (size, offset, scale) that leaves two colliders overlapping keeps their
/// contact. No contacts between two non-dynamic bodies (Box2D's rule).
///
/// Box2D caps what a body may do in one step: 2 units of translation and 90 degrees of
/// rotation (100 units/s and 4500 deg/s at 0.02 s). Faster projectiles must use ray tests.
/// Continuous collision stays on for every body: without it small parts pass through thin
/// platforms well below that cap.
/// Every query first applies pending transform moves and shape changes.
class Physics2D {
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();
    /// Layers queries use when no mask is given: all but "Ignore Raycast" (layer 2) by default.
    static uint32_t defaultRaycastLayers;
    /// Whether queries report triggers (on by default).
    static bool queriesHitTriggers;
    /// Debug drawing of colliders and joints through the sink set by SetDebugSink.
    static bool debugDraw;
    using LineSink = std::function<void(Vector2 from, Vector2 to, Color color)>;
    /// Receives the debug lines every rendered frame while debugDraw is on.
    static void SetDebugSink(LineSink sink);
    /// Emits the outlines of every collider and every joint's anchors once.
    static void DrawDebug(const LineSink& sink);

    static Vector2 gravity();
    static void SetGravity(Vector2 g);

    // Layer collision matrix (both directions at once) and per-pair ignores.
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);
    /// Mask of the layers that layer collides with.
    static uint32_t GetLayerCollisionMask(int layer);
    static void IgnoreCollision(Collider2D* a, Collider2D* b, bool ignore = true);
    static bool GetIgnoreCollision(const Collider2D* a, const Collider2D* b);

    // Rays. A ray of zero length (or direction) is a point test. A ray that starts inside a
    // collider reports it first: fraction 0, point = origin, normal = -direction.
    static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = kInfinity,
                                uint32_t layerMask = defaultRaycastLayers);
    /// Every collider along the ray once, nearest first; returns the count.
    static int RaycastAll(Vector2 origin, Vector2 direction, std::vector<RaycastHit2D>& results,
                          float distance = kInfinity, uint32_t layerMask = defaultRaycastLayers);

    // Shape casts. Distance 0 reports the overlapping colliders at distance 0 with the hit point
    // at the centre when inside the shape, else the shape's closest point to the centre.
    static RaycastHit2D CircleCast(Vector2 origin, float radius, Vector2 direction, float distance = kInfinity,
                                   uint32_t layerMask = defaultRaycastLayers);
    static int CircleCastAll(Vector2 origin, float radius, Vector2 direction, std::vector<RaycastHit2D>& results,
                             float distance = kInfinity, uint32_t layerMask = defaultRaycastLayers);
    static RaycastHit2D BoxCast(Vector2 origin, Vector2 size, float angle, Vector2 direction,
                                float distance = kInfinity, uint32_t layerMask = defaultRaycastLayers);
    static int BoxCastAll(Vector2 origin, Vector2 size, float angle, Vector2 direction,
                          std::vector<RaycastHit2D>& results, float distance = kInfinity,
                          uint32_t layerMask = defaultRaycastLayers);

    // Overlaps: results in a stable order (collider creation order), caller's buffer cleared first.
    static Collider2D* OverlapPoint(Vector2 point, uint32_t layerMask = defaultRaycastLayers);
    static int OverlapPointAll(Vector2 point, std::vector<Collider2D*>& results,
                               uint32_t layerMask = defaultRaycastLayers);
    static Collider2D* OverlapCircle(Vector2 point, float radius, uint32_t layerMask = defaultRaycastLayers);
    static int OverlapCircleAll(Vector2 point, float radius, std::vector<Collider2D*>& results,
                                uint32_t layerMask = defaultRaycastLayers);
    static Collider2D* OverlapBox(Vector2 point, Vector2 size, float angle, uint32_t layerMask = defaultRaycastLayers);
    static int OverlapBoxAll(Vector2 point, Vector2 size, float angle, std::vector<Collider2D*>& results,
                             uint32_t layerMask = defaultRaycastLayers);
    /// Colliders overlapping a collider (itself excluded), at most maxResults.
    static int OverlapCollider(Collider2D* collider, const ContactFilter2D& filter, std::vector<Collider2D*>& results,
                               int maxResults = 60);

    static bool IsTouching(const Collider2D* a, const Collider2D* b);

    static constexpr uint32_t kAllLayers = 0xffffffffu;
};

}  // namespace Platform
