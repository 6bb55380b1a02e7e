/*
 * Answers ray, shape-cast and overlap queries against the Box2D world, and controls which layers
 * and collider pairs may collide. A query checks its input, calls Sync, gathers candidate fixtures
 * through Accept, tests them exactly, then sorts and merges them so that a collider appears once.
 * The single-result forms share this path with the list forms and return the first entry of a
 * per-thread scratch vector. Collision masks live in PhysicsWorld and ignored pairs in the
 * colliders themselves, so changes there also refilter fixtures.
 */
#include "platform/physics/Physics2D.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"

namespace Platform {

// Sets every bit but bit 2, so layer 2 is left out unless the caller passes its own mask.
uint32_t Physics2D::defaultRaycastLayers = ~(1u << 2);
bool Physics2D::queriesHitTriggers = true;
bool Physics2D::debugDraw = false;

namespace {
// Also bounds an infinite distance, which keeps the end point of a cast finite.
constexpr float kMaxQueryLength = 1e5f;
Physics2D::LineSink& Sink() {
    // A function-local static is constructed on first use, so static initialisation order in other
    // files does not matter.
    static Physics2D::LineSink sink;
    return sink;
}

// Relies on each fixture's user data holding its Collider2D pointer, or zero.
Collider2D* ColliderOf(b2Fixture* f) { return reinterpret_cast<Collider2D*>(f->GetUserData().pointer); }

bool Accept(b2Fixture* f, uint32_t mask, bool triggers) {
    Collider2D* c = ColliderOf(f);
    if (!c || !c->isActiveAndEnabled()) return false;
    if (f->IsSensor() && !triggers) return false;
    // Shifts the layer's bit down to bit 0: for layer 3, a mask of 8 gives 1 and a mask of 4 gives
    // 0.
    return (mask >> c->gameObject()->layer()) & 1u;
}

RaycastHit2D MakeHit(Collider2D* c, Vector2 point, Vector2 normal, float fraction, float length, Vector2 centroid) {
    RaycastHit2D h;
    h.collider = c;
    h.rigidbody = c->attachedRigidbody();
    h.transform = c->transform();
    h.point = point;
    h.normal = normal;
    h.fraction = fraction;
    // The distance follows from the fraction: 0.25 of a cast of length 8 is 2.
    h.distance = fraction * length;
    h.centroid = centroid;
    return h;
}

// Every accepted fixture whose AABB touches the box.
template <class F>
void ForFixtures(const b2AABB& box, uint32_t mask, bool triggers, F&& f) {
    // QueryAABB works on Box2D's enlarged boxes, so a reported fixture is only a candidate and
    // callers test the shape themselves. A chain has one box per edge and can be reported several
    // times, which is why results are merged later.
    struct Cb : b2QueryCallback {
        uint32_t mask;
        bool triggers;
        F* fn;
        bool ReportFixture(b2Fixture* fx) override {
            if (Accept(fx, mask, triggers)) (*fn)(fx);
            // True keeps the query going; false would stop it at this fixture.
            return true;
        }
    } cb;
    cb.mask = mask;
    cb.triggers = triggers;
    cb.fn = &f;
    PhysicsWorld::Get().world().QueryAABB(&cb, box);
}

void SortHits(std::vector<RaycastHit2D>& hits) {
    std::sort(hits.begin(), hits.end(), [](const RaycastHit2D& a, const RaycastHit2D& b) {
        // Ties are settled by serial, so the result does not depend on the order in which the
        // broad phase reports fixtures.
        return a.fraction != b.fraction ? a.fraction < b.fraction : a.collider->serial() < b.collider->serial();
    });
}

// Keeps the nearest hit per logical collider (a capsule has several shapes).
void AddHit(std::vector<RaycastHit2D>& hits, const RaycastHit2D& h) {
    for (auto& e : hits)
        if (e.collider == h.collider) {
            // The strict comparison keeps the earlier of two equal hits, so a start-inside hit at
            // fraction 0 is not replaced.
            if (h.fraction < e.fraction) e = h;
            return;
        }
    hits.push_back(h);
}

void SortColliders(std::vector<Collider2D*>& out) {
    // Sorting by serial also puts duplicates side by side, which std::unique needs to remove them.
    std::sort(out.begin(), out.end(), [](Collider2D* a, Collider2D* b) { return a->serial() < b->serial(); });
    out.erase(std::unique(out.begin(), out.end()), out.end());
}

// One warning per refused query, like the other bad values of the layer.
bool Refused(bool ok, const char* what) {
    if (!ok) Log::Warning(std::string("Physics2D: ") + what + " refused");
    // True means the caller must stop, which suits "if (Refused(...)) return".
    return !ok;
}

bool CheckQuery(Vector2 origin, Vector2 direction, float& distance) {
    // NaN must be caught here because std::clamp would let it through. An infinite distance is
    // allowed and gets clamped.
    if (!Finite(origin) || !Finite(direction) || std::isnan(distance)) {
        Log::Warning("Physics2D: query with non-finite values ignored");
        return false;
    }
    // Written back to the caller; a negative distance becomes 0, which leaves only the test at the
    // start point.
    distance = std::clamp(distance, 0.0f, kMaxQueryLength);
    return true;
}

// Fills hits in order of distance, or with just the nearest hit when all is false. It first looks
// for shapes containing the origin, then casts the ray, since Box2D ray casts do not report a
// solid shape that the ray starts inside.
int RayQuery(Vector2 origin, Vector2 direction, float distance, uint32_t mask, bool all,
             std::vector<RaycastHit2D>& hits) {
    hits.clear();
    if (!CheckQuery(origin, direction, distance)) return 0;
    PhysicsWorld& w = PhysicsWorld::Get();
    w.Sync();
    bool triggers = Physics2D::queriesHitTriggers;
    Vector2 dir = direction.Normalized();
    // Start inside: reported first at fraction 0 with the normal against the ray.
    b2AABB box;
    // The tiny box only narrows the candidates; TestPoint decides. Edges and chains have no
    // inside, so TestPoint does not match them.
    box.lowerBound = ToB2(origin) - b2Vec2(1e-4f, 1e-4f);
    box.upperBound = ToB2(origin) + b2Vec2(1e-4f, 1e-4f);
    ForFixtures(box, mask, triggers, [&](b2Fixture* f) {
        if (f->TestPoint(ToB2(origin))) AddHit(hits, MakeHit(ColliderOf(f), origin, -dir, 0, distance, origin));
    });
    // A ray whose end rounds to its start is a point test (Box2D asserts on a zero-length ray).
    b2Vec2 p1 = ToB2(origin), p2 = ToB2(origin + dir * distance);
    // The squared distance catches steps lost to float rounding: at x = 100000 neighbouring floats
    // are about 0.008 apart, so a ray of length 0.001 ends where it starts.
    if (dir == Vector2{} || distance <= 0 || b2DistanceSquared(p1, p2) <= 0) {
        SortHits(hits);
        if (!all && hits.size() > 1) hits.resize(1);
        return static_cast<int>(hits.size());
    }
    // Nothing can be nearer than fraction 0, so the ray cast is skipped.
    if (!all && !hits.empty()) {
        SortHits(hits);
        hits.resize(1);
        return 1;
    }
    struct Cb : b2RayCastCallback {
        uint32_t mask;
        bool triggers, all;
        float length;
        std::vector<RaycastHit2D>* hits;
        float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float fraction) override {
            // Returning -1 makes Box2D ignore this fixture and carry on with the ray unchanged.
            if (!Accept(f, mask, triggers)) return -1;
            AddHit(*hits, MakeHit(ColliderOf(f), ToV(p), ToV(n), fraction, length, ToV(p)));
            // Returning 1 keeps the full ray, so farther fixtures are reported too. Returning the
            // fraction cuts the ray at this hit, leaving only nearer ones to find.
            return all ? 1.0f : fraction;
        }
    } cb;
    cb.mask = mask;
    cb.triggers = triggers;
    cb.all = all;
    cb.length = distance;
    cb.hits = &hits;
    w.world().RayCast(&cb, p1, p2);
    SortHits(hits);
    if (!all && hits.size() > 1) hits.resize(1);
    return static_cast<int>(hits.size());
}

// Shape casts: overlaps at the start are hits at distance 0 (point = centre when inside the
// shape, else the shape's closest point); the rest come from b2ShapeCast along the sweep.
int ShapeQuery(const b2Shape& shape, Vector2 origin, float angleDeg, Vector2 direction, float distance, uint32_t mask,
               bool all, std::vector<RaycastHit2D>& hits) {
    hits.clear();
    if (!CheckQuery(origin, direction, distance) || Refused(Finite(angleDeg), "non-finite box-cast angle")) return 0;
    PhysicsWorld& w = PhysicsWorld::Get();
    w.Sync();
    Vector2 dir = direction.Normalized();
    // Without a direction there is no sweep, and only overlaps at the start are reported.
    if (dir == Vector2{}) distance = 0;
    b2Transform xf(ToB2(origin), b2Rot(angleDeg * kDegToRad));
    b2AABB start, end;
    shape.ComputeAABB(&start, xf, 0);
    b2Transform xfEnd(ToB2(origin + dir * distance), xf.q);
    shape.ComputeAABB(&end, xfEnd, 0);
    // The shape does not turn during the cast, so the union of its start and end boxes covers the
    // whole sweep. A box of width 1 cast 10 units along x from 0 covers -0.5 to 10.5.
    start.Combine(end);
    b2DistanceProxy proxyB;
    proxyB.Set(&shape, 0);
    ForFixtures(start, mask, Physics2D::queriesHitTriggers, [&](b2Fixture* f) {
        Collider2D* c = ColliderOf(f);
        const b2Transform& xa = f->GetBody()->GetTransform();
        // A chain's children are its edges, so they are tested one by one and AddHit keeps the
        // nearest.
        for (int i = 0; i < f->GetShape()->GetChildCount(); ++i) {
            if (b2TestOverlap(f->GetShape(), i, &shape, 0, xa, xf)) {
                Vector2 p = c->ClosestPoint(origin);
                Vector2 n = (origin - p).Normalized();
                // With the origin inside the collider the closest point is the origin itself and n
                // is zero, so the normal falls back to facing against the cast.
                AddHit(hits, MakeHit(c, p, n == Vector2{} ? -dir : n, 0, distance, origin));
                continue;
            }
            if (distance <= 0) continue;
            b2ShapeCastInput in;
            in.proxyA.Set(f->GetShape(), i);
            in.proxyB = proxyB;
            in.transformA = xa;
            in.transformB = xf;
            // Carries the full cast vector, so lambda is directly the hit's fraction of the
            // distance.
            in.translationB = ToB2(dir * distance);
            b2ShapeCastOutput out;
            // The centroid is the shape's origin at impact: with distance 10 and lambda 0.3 it
            // lies 3 units along dir.
            if (b2ShapeCast(&out, &in) && out.lambda <= 1)
                AddHit(hits, MakeHit(c, ToV(out.point), ToV(out.normal), out.lambda, distance,
                                     origin + dir * (distance * out.lambda)));
        }
    });
    SortHits(hits);
    if (!all && hits.size() > 1) hits.resize(1);
    return static_cast<int>(hits.size());
}

b2PolygonShape BoxShape(Vector2 size) {
    b2PolygonShape box;
    // SetAsBox takes half extents, so a 2 by 1 box passes 1 and 0.5. Zero and negative sizes are
    // raised to kMinShapeSize, as a polygon needs some area.
    box.SetAsBox(std::max(size.x, kMinShapeSize) * 0.5f, std::max(size.y, kMinShapeSize) * 0.5f);
    return box;
}

b2CircleShape CircleShape(float radius) {
    b2CircleShape c;
    // A negative radius becomes 0, which makes the circle a point.
    c.m_radius = std::max(radius, 0.0f);
    return c;
}

int OverlapShape(const b2Shape& shape, const b2Transform& xf, uint32_t mask, bool triggers, const Collider2D* exclude,
                 std::vector<Collider2D*>& out) {
    out.clear();
    b2AABB box;
    shape.ComputeAABB(&box, xf, 0);
    ForFixtures(box, mask, triggers, [&](b2Fixture* f) {
        Collider2D* c = ColliderOf(f);
        if (c == exclude) return;
        for (int i = 0; i < f->GetShape()->GetChildCount(); ++i)
            if (b2TestOverlap(f->GetShape(), i, &shape, 0, f->GetBody()->GetTransform(), xf)) {
                out.push_back(c);
                // One overlapping child is enough; this leaves only the callback, and the query
                // goes on to other fixtures.
                return;
            }
    });
    SortColliders(out);
    return static_cast<int>(out.size());
}

// Scratch space for the single-result calls, reused to save allocations. The next such call on the
// same thread overwrites it, so results are copied out at once.
thread_local std::vector<RaycastHit2D> t_hits;
thread_local std::vector<Collider2D*> t_colliders;
}  // namespace

void PhysicsWorld::OnRender() {
    // Draws only when the flag is on and a sink has been set; calling an empty std::function would
    // throw.
    if (Physics2D::debugDraw && Sink()) DrawDebug(Sink());
}

void Physics2D::SetDebugSink(LineSink sink) { Sink() = std::move(sink); }
void Physics2D::DrawDebug(const LineSink& sink) { PhysicsWorld::Get().DrawDebug(sink); }

Vector2 Physics2D::gravity() { return PhysicsWorld::Get().gravity(); }
void Physics2D::SetGravity(Vector2 g) { PhysicsWorld::Get().SetGravity(g); }

void Physics2D::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a > 31 || b < 0 || b > 31) {
        Log::Warning("Physics2D: layer out of range in IgnoreLayerCollision");
        return;
    }
    PhysicsWorld& w = PhysicsWorld::Get();
    // Called for both orders to keep the table symmetric. Ignoring layers 1 and 3 clears bit 3 of
    // mask 1 and bit 1 of mask 3.
    auto set = [&](int x, int y) {
        if (ignore) w.collisionMask[x] &= ~(1u << y);
        else w.collisionMask[x] |= 1u << y;
    };
    set(a, b);
    set(b, a);
    w.RefilterAll();
}

bool Physics2D::GetIgnoreLayerCollision(int a, int b) {
    // Layers out of range count as not ignored.
    if (a < 0 || a > 31 || b < 0 || b > 31) return false;
    return !(PhysicsWorld::Get().collisionMask[a] & (1u << b));
}

uint32_t Physics2D::GetLayerCollisionMask(int layer) {
    return layer >= 0 && layer < 32 ? PhysicsWorld::Get().collisionMask[layer] : 0;
}

void Physics2D::IgnoreCollision(Collider2D* a, Collider2D* b, bool ignore) {
    if (!a || !b || a == b) return;
    // Removing the pair first keeps a repeated ignore from adding it twice; with ignore false, the
    // removal is the whole change.
    std::erase(a->ignored_, b);
    std::erase(b->ignored_, a);
    if (ignore) {
        a->ignored_.push_back(b);
        b->ignored_.push_back(a);
    }
    if (PhysicsWorld::Get().locked()) return;
    // A contact between the two involves a fixture of a, so refiltering a's side is enough.
    for (b2Fixture* f : a->fixtures()) f->Refilter();
}

bool Physics2D::GetIgnoreCollision(const Collider2D* a, const Collider2D* b) {
    // One list suffices because IgnoreCollision updates both together.
    return a && b && std::find(a->ignored_.begin(), a->ignored_.end(), b) != a->ignored_.end();
}

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, uint32_t mask) {
    RayQuery(origin, direction, distance, mask, false, t_hits);
    // RayQuery clears t_hits even when it refuses the input, so an old hit cannot be returned.
    return t_hits.empty() ? RaycastHit2D{} : t_hits.front();
}

int Physics2D::RaycastAll(Vector2 origin, Vector2 direction, std::vector<RaycastHit2D>& results, float distance,
                          uint32_t mask) {
    return RayQuery(origin, direction, distance, mask, true, results);
}

RaycastHit2D Physics2D::CircleCast(Vector2 origin, float radius, Vector2 direction, float distance, uint32_t mask) {
    // Checked before CircleShape, whose clamp is not meant to deal with NaN or infinity.
    if (Refused(Finite(radius), "non-finite circle-cast radius")) return {};
    ShapeQuery(CircleShape(radius), origin, 0, direction, distance, mask, false, t_hits);
    return t_hits.empty() ? RaycastHit2D{} : t_hits.front();
}

int Physics2D::CircleCastAll(Vector2 origin, float radius, Vector2 direction, std::vector<RaycastHit2D>& results,
                             float distance, uint32_t mask) {
    // Cleared before the check, so a refused call does not leave old results in the caller's
    // vector.
    results.clear();
    if (Refused(Finite(radius), "non-finite circle-cast radius")) return 0;
    return ShapeQuery(CircleShape(radius), origin, 0, direction, distance, mask, true, results);
}

RaycastHit2D Physics2D::BoxCast(Vector2 origin, Vector2 size, float angle, Vector2 direction, float distance,
                                uint32_t mask) {
    if (Refused(Finite(size), "non-finite box-cast size")) return {};
    ShapeQuery(BoxShape(size), origin, angle, direction, distance, mask, false, t_hits);
    return t_hits.empty() ? RaycastHit2D{} : t_hits.front();
}

int Physics2D::BoxCastAll(Vector2 origin, Vector2 size, float angle, Vector2 direction,
                          std::vector<RaycastHit2D>& results, float distance, uint32_t mask) {
    results.clear();
    if (Refused(Finite(size), "non-finite box-cast size")) return 0;
    return ShapeQuery(BoxShape(size), origin, angle, direction, distance, mask, true, results);
}

Collider2D* Physics2D::OverlapPoint(Vector2 point, uint32_t mask) {
    OverlapPointAll(point, t_colliders, mask);
    // The list is sorted by serial, so the lowest serial wins when several colliders overlap.
    return t_colliders.empty() ? nullptr : t_colliders.front();
}

int Physics2D::OverlapPointAll(Vector2 point, std::vector<Collider2D*>& out, uint32_t mask) {
    out.clear();
    if (Refused(Finite(point), "non-finite overlap point")) return 0;
    PhysicsWorld::Get().Sync();
    b2AABB box;
    box.lowerBound = ToB2(point) - b2Vec2(1e-4f, 1e-4f);
    box.upperBound = ToB2(point) + b2Vec2(1e-4f, 1e-4f);
    ForFixtures(box, mask, queriesHitTriggers, [&](b2Fixture* f) {
        if (f->TestPoint(ToB2(point))) out.push_back(ColliderOf(f));
    });
    SortColliders(out);
    return static_cast<int>(out.size());
}

Collider2D* Physics2D::OverlapCircle(Vector2 point, float radius, uint32_t mask) {
    OverlapCircleAll(point, radius, t_colliders, mask);
    return t_colliders.empty() ? nullptr : t_colliders.front();
}

int Physics2D::OverlapCircleAll(Vector2 point, float radius, std::vector<Collider2D*>& out, uint32_t mask) {
    out.clear();
    if (Refused(Finite(point) && Finite(radius), "non-finite overlap circle")) return 0;
    PhysicsWorld::Get().Sync();
    // A circle looks the same at any angle, so the rotation is fixed at 0.
    return OverlapShape(CircleShape(radius), b2Transform(ToB2(point), b2Rot(0)), mask, queriesHitTriggers, nullptr,
                        out);
}

Collider2D* Physics2D::OverlapBox(Vector2 point, Vector2 size, float angle, uint32_t mask) {
    OverlapBoxAll(point, size, angle, t_colliders, mask);
    return t_colliders.empty() ? nullptr : t_colliders.front();
}

int Physics2D::OverlapBoxAll(Vector2 point, Vector2 size, float angle, std::vector<Collider2D*>& out, uint32_t mask) {
    out.clear();
    if (Refused(Finite(point) && Finite(size) && Finite(angle), "non-finite overlap box")) return 0;
    PhysicsWorld::Get().Sync();
    return OverlapShape(BoxShape(size), b2Transform(ToB2(point), b2Rot(angle * kDegToRad)), mask, queriesHitTriggers,
                        nullptr, out);
}

// Tests the collider's shapes one at a time and merges what they overlap. Triggers follow the
// filter here, not queriesHitTriggers, and the collider itself is excluded.
int Physics2D::OverlapCollider(Collider2D* collider, const ContactFilter2D& filter, std::vector<Collider2D*>& out,
                               int maxResults) {
    out.clear();
    if (!collider) return 0;
    PhysicsWorld::Get().Sync();
    // OverlapShape clears its output, so each shape's result goes into this vector before being
    // added to out.
    std::vector<Collider2D*>& part = t_colliders;
    for (b2Fixture* f : collider->fixtures())
        for (int i = 0; i < f->GetShape()->GetChildCount(); ++i) {
            const b2Shape* s = f->GetShape();
            // Chains are tested per edge.
            b2EdgeShape edge;
            if (s->GetType() == b2Shape::e_chain) {
                // OverlapShape tests only child 0 of the shape it is given, so each chain edge is
                // copied out as a shape of its own. The edge is declared outside this block
                // because s still points to it in the call below.
                static_cast<const b2ChainShape*>(s)->GetChildEdge(&edge, i);
                s = &edge;
            }
            OverlapShape(*s, f->GetBody()->GetTransform(), filter.layerMask, filter.useTriggers, collider, part);
            out.insert(out.end(), part.begin(), part.end());
        }
    SortColliders(out);
    // A negative maxResults means no limit. Cutting after the sort keeps the lowest serials and
    // counts a collider once, even if several shapes touched it.
    if (maxResults >= 0 && static_cast<int>(out.size()) > maxResults) out.resize(static_cast<size_t>(maxResults));
    return static_cast<int>(out.size());
}

bool Physics2D::IsTouching(const Collider2D* a, const Collider2D* b) { return PhysicsWorld::Get().IsTouching(a, b); }

}  // namespace Platform
