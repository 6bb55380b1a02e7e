/*
 * Emits, moves, collides and draws the particles of one emitter. Simulate is the step: it clears
 * the last step's collision events, moves the living particles, drops the expired ones, lets
 * RunEmission add new ones and at the end tells the objects that were hit. Map builds the
 * EmitterMap, the projection from the emitter's 3D frame to the 2D world, which simulation and
 * drawing both work through. Particles are kept in world or local coordinates depending on
 * simulationSpace, and the map's helpers hide the difference.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/core/Behaviour.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Random.h"
#include "platform/render/EffectSystem.h"

namespace Platform {

Vector2 ParticleSystem::gravity{0, -9.81f};

namespace {
// Slack for float rounding when times are compared, so a burst or the end of a cycle is not missed
// by a hair.
constexpr float kEpsilon = 1e-5f;
// Bounds the work of one long step: with the shortest cycle of 0.001 the loop covers 1 second and
// drops the rest.
constexpr int kMaxCyclesPerStep = 1000;

// The systems now enabled: OnEnable adds and OnDisable removes. A static inside a function is set
// up on the first call, whatever the order of other statics.
std::vector<ParticleSystem*>& Live() {
    static std::vector<ParticleSystem*> v;
    return v;
}

ParticleCollisionQuery& Query() {
    static ParticleCollisionQuery q;
    return q;
}

/// Named values of the enums as written in templates.
template <class E, size_t N>
void EnumFromJson(const nlohmann::json& j, E& out, const char* const (&names)[N], const char* what) {
    // The index of the name becomes the enum value, so a name list must follow the order of its
    // enum, counted from zero.
    std::string name = j.get<std::string>();
    for (size_t i = 0; i < N; ++i)
        if (name == names[i]) {
            out = static_cast<E>(i);
            return;
        }
    throw std::invalid_argument(std::string("unknown ") + what + " \"" + name + "\"");
}
const char* const kSpaces[] = {"Local", "World"};
const char* const kShapes[] = {"Circle", "Cone"};
const char* const kAlignments[] = {"World", "Local"};

/// The direction of v; the fallback when v is zero (a zero scale draws nothing anyway).
Vector2 Unit(Vector2 v, Vector2 fallback) {
    Vector2 u = v.Normalized();
    return u == Vector2{} ? fallback : u;
}

/// Rotation of Euler angles in degrees applied z first, then x, then y.
void EulerMatrix(Vector3 e, float (&m)[3][3]) {
    float cx = std::cos(e.x * kDegToRad), sx = std::sin(e.x * kDegToRad);
    float cy = std::cos(e.y * kDegToRad), sy = std::sin(e.y * kDegToRad);
    float cz = std::cos(e.z * kDegToRad), sz = std::sin(e.z * kDegToRad);
    float rz[3][3] = {{cz, -sz, 0}, {sz, cz, 0}, {0, 0, 1}};
    float rx[3][3] = {{1, 0, 0}, {0, cx, -sx}, {0, sx, cx}};
    float ry[3][3] = {{cy, 0, sy}, {0, 1, 0}, {-sy, 0, cy}};
    // With column vectors the rightmost factor acts first, so ry * rx * rz turns by z, then x,
    // then y.
    float yx[3][3] = {};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            for (int k = 0; k < 3; ++k) yx[i][j] += ry[i][k] * rx[k][j];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            m[i][j] = 0;
            for (int k = 0; k < 3; ++k) m[i][j] += yx[i][k] * rz[k][j];
        }
}

std::shared_ptr<Texture> SoftDot() {
    static std::shared_ptr<Texture> dot = [] {
        constexpr int kSide = 32;
        auto t = std::make_shared<Texture>(kSide, kSide, TextureFormat::RGBA8, "ParticleDot");
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x) {
                float dx = (static_cast<float>(x) + 0.5f) / kSide * 2 - 1,
                      dy = (static_cast<float>(y) + 0.5f) / kSide * 2 - 1;
                // Alpha falls smoothly from the centre to nothing at radius 1: halfway out k is
                // 0.5 and alpha 0.25 * 2 = 0.5.
                float k = std::clamp(1.0f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
                t->SetPixel(x, y, {1, 1, 1, k * k * (3 - 2 * k)});
            }
        t->Apply();
        return t;
    }();
    return dot;
}
}  // namespace

/// Object-local 3D points to world 2D: world = A p + t, A the 2x3 projection of the parent's
/// matrix times the local rotation (all three Euler angles) and scale.
struct ParticleSystem::EmitterMap {
    float a[2][3] = {};
    Vector2 t;
    bool world = false;
    Vector2 quadX{1, 0}, quadY{0, 1};  // world directions of a quad's axes

    Vector2 Vector(Vector3 v) const {
        return {a[0][0] * v.x + a[0][1] * v.y + a[0][2] * v.z, a[1][0] * v.x + a[1][1] * v.y + a[1][2] * v.z};
    }
    Vector2 Point(Vector3 p) const { return Vector(p) + t; }
    /// Smallest local vector that maps onto a world vector (zero when the map is degenerate).
    Vector3 Inverse(Vector2 w) const {
        // Solves (A * transposed A)(u, v) = w, then multiplies by transposed A. With a scale of 2
        // and no turn, m00 = m11 = 4 and det = 16, so w = (2, 0) gives u = 0.5 and the local
        // vector (1, 0, 0).
        float m00 = 0, m01 = 0, m11 = 0;
        for (int k = 0; k < 3; ++k) m00 += a[0][k] * a[0][k], m01 += a[0][k] * a[1][k], m11 += a[1][k] * a[1][k];
        float det = m00 * m11 - m01 * m01;
        // For an even scale s, det is s to the fourth, so scales under about 0.001 count as
        // degenerate; gravity then has no effect on a local system.
        if (std::fabs(det) < 1e-12f) return {};
        float u = (m11 * w.x - m01 * w.y) / det, v = (m00 * w.y - m01 * w.x) / det;
        return {a[0][0] * u + a[1][0] * v, a[0][1] * u + a[1][1] * v, a[0][2] * u + a[1][2] * v};
    }
    // Simulation-space helpers: world systems keep world points.
    Vector2 ToWorldPoint(Vector3 p) const { return world ? Vector2{p.x, p.y} : Point(p); }
    Vector2 ToWorldVector(Vector3 v) const { return world ? Vector2{v.x, v.y} : Vector(v); }
    Vector3 FromWorldVector(Vector2 v) const { return world ? Vector3{v.x, v.y, 0} : Inverse(v); }
};

void to_json(nlohmann::json& j, ParticleSimulationSpace s) { j = kSpaces[static_cast<int>(s)]; }
void from_json(const nlohmann::json& j, ParticleSimulationSpace& s) { EnumFromJson(j, s, kSpaces, "simulation space"); }
void to_json(nlohmann::json& j, ParticleShape s) { j = kShapes[static_cast<int>(s)]; }
void from_json(const nlohmann::json& j, ParticleShape& s) { EnumFromJson(j, s, kShapes, "particle shape"); }
void to_json(nlohmann::json& j, ParticleAlignment a) { j = kAlignments[static_cast<int>(a)]; }
void from_json(const nlohmann::json& j, ParticleAlignment& a) { EnumFromJson(j, a, kAlignments, "particle alignment"); }
void to_json(nlohmann::json& j, const ParticleBurst& b) { j = {{"time", b.time}, {"count", b.count}}; }
void from_json(const nlohmann::json& j, ParticleBurst& b) {
    b.time = j.value("time", 0.0f);
    b.count = j.value("count", 1);
}

// One query serves all systems; an empty one switches collisions off in Integrate.
void ParticleSystem::SetCollisionQuery(ParticleCollisionQuery query) { Query() = std::move(query); }
const ParticleCollisionQuery& ParticleSystem::collisionQuery() { return Query(); }
// The list itself, not a copy: enabling or disabling a system changes it, so do neither while
// looping over it.
const std::vector<ParticleSystem*>& ParticleSystem::All() { return Live(); }

ParticleSystem::EmitterMap ParticleSystem::Map() const {
    EmitterMap m;
    m.world = simulationSpace == ParticleSimulationSpace::World;
    const Transform* tr = transform();
    const Transform* up = tr->parent();
    Matrix3 parent = up ? up->localToWorldMatrix() : Matrix3{};
    float r[3][3];
    EulerMatrix(tr->localEulerAngles(), r);
    Vector3 s = tr->localScale();
    float scale[3] = {s.x, s.y, s.z};
    // What turns the emitter's local frame into the world: the parents' full matrix, or without
    // their mirror only their turn and the sizes of their scales.
    Matrix3 outer = parent;
    if (!mirrorWithHierarchy) {
        Vector3 ps = up ? up->lossyScale() : Vector3{1, 1, 1};
        outer = Matrix3::TRS({}, up ? up->rotationZ() : 0.0f, {std::fabs(ps.x), std::fabs(ps.y)});
        for (float& k : scale) k = std::fabs(k);
    }
    // Scale acts before the turn, hence one factor per column. The third row of r is left out:
    // depth is lost in the projection.
    float local[2][3];
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 3; ++j) local[i][j] = r[i][j] * scale[j];
    for (int j = 0; j < 3; ++j) {
        m.a[0][j] = outer.a * local[0][j] + outer.c * local[1][j];
        m.a[1][j] = outer.b * local[0][j] + outer.d * local[1][j];
    }
    // The position takes the parent's full matrix even without mirrorWithHierarchy, so the emitter
    // stays where its object is and only its directions and shape lose the mirror.
    Vector3 lp = tr->localPosition();
    m.t = parent.MultiplyPoint({lp.x, lp.y});
    if (alignment == ParticleAlignment::Local) {
        // Without the mirror the world rotation alone turns the quads. With it, the object's own
        // turn and signs come first and the parent's matrix does the rest. Sizes stay out, since a
        // particle carries its scaled size.
        float z = ToRadians(mirrorWithHierarchy ? tr->localRotationZ() : tr->rotationZ());
        float sx = mirrorWithHierarchy && s.x < 0 ? -1.0f : 1.0f, sy = mirrorWithHierarchy && s.y < 0 ? -1.0f : 1.0f;
        Matrix3 outerTurn = mirrorWithHierarchy ? parent : Matrix3{};
        m.quadX = Unit(outerTurn.MultiplyVector(Vector2{std::cos(z), std::sin(z)} * sx), {1, 0});
        m.quadY = Unit(outerTurn.MultiplyVector(Vector2{-std::sin(z), std::cos(z)} * sy), {0, 1});
    }
    return m;
}

template <class F>
void ParticleSystem::ForSelfAndChildren(bool withChildren, F&& f) {
    // The system itself first, then its direct children; deeper descendants are not reached.
    f(*this);
    if (!withChildren) return;
    for (auto& child : gameObject()->children())
        if (auto* ps = child->GetComponent<ParticleSystem>()) f(*ps);
}

void ParticleSystem::PlaySelf() {
    if (!isActiveAndEnabled()) return;
    playing_ = true;
    // Playing a system that still emits leaves its cycle alone; a stopped or finished one starts
    // its cycle again, keeping the particles it has.
    if (emitting_) return;
    emitting_ = true;
    cycleTime_ = 0;
    emitCarry_ = 0;
    nextBurst_ = 0;
}

void ParticleSystem::Play(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& p) { p.PlaySelf(); });
}

// Without clear the living particles carry on, as Simulate moves them whether or not the system
// plays.
void ParticleSystem::Stop(bool withChildren, bool clear) {
    ForSelfAndChildren(withChildren, [clear](ParticleSystem& p) {
        p.playing_ = p.emitting_ = false;
        if (clear) p.particles_.clear();
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& p) { p.particles_.clear(); });
}

void ParticleSystem::Emit(int count) {
    EmitterMap map = Map();
    for (int i = std::min(count, room()); i > 0; --i) EmitOne(map, 0);
}

int ParticleSystem::room() const { return std::max(std::min(maxParticles, kMaxParticles) - particleCount(), 0); }

// age is the time from the particle's birth to the end of the step. The new particle is moved over
// that time at once, so births within a long step spread out along the path instead of sitting in
// one clump.
void ParticleSystem::EmitOne(const EmitterMap& map, float age) {
    if (room() == 0) return;
    // Shape point and direction in the object's local frame.
    Vector2 q = Random::InsideUnitCircle();
    Vector3 point{q.x * radius, q.y * radius, 0}, dir;
    if (shape == ParticleShape::Circle) {
        Vector2 d = q.Normalized();
        if (d == Vector2{}) {
            float a = Random::Range(0.0f, kTwoPi);
            d = {std::cos(a), std::sin(a)};
        }
        dir = {d.x, d.y, 0};
    } else {
        // The cone's axis is local z, which an unturned emitter projects to nothing; an Euler x of
        // -90 points it up. The clamp stays below 90 degrees, where the tangent runs off.
        float spread = std::tan(ToRadians(std::clamp(angle, 0.0f, 89.9f)));
        dir = Vector3{q.x * spread, q.y * spread, 1}.Normalized();
    }
    Particle p;
    p.lifetime = std::max(startLifetime, 0.0f);
    Vector3 lossy = transform()->lossyScale();
    p.size = {startSize * std::fabs(lossy.x), startSize * startSizeYMultiplier * std::fabs(lossy.y)};
    p.rotation = startRotation;
    p.color = startColor;
    // World particles are projected now and stay behind when the emitter moves; local ones keep
    // their depth and follow it.
    if (map.world) {
        Vector2 w = map.Point(point), v = map.Vector(dir * startSpeed);
        p.position = {w.x, w.y, 0};
        p.velocity = {v.x, v.y, 0};
    } else {
        p.position = point;
        p.velocity = dir * startSpeed;
    }
    Integrate(p, map, age);
    // A short-lived particle may be over before the step ends, also through lifetimeLoss in a
    // collision, and is then not stored.
    if (p.age < p.lifetime - kEpsilon) particles_.push_back(p);
}

void ParticleSystem::Integrate(Particle& p, const EmitterMap& map, float dt) {
    if (dt <= 0) return;
    // Velocity changes before the move, so from rest a step of 0.1 with modifier 1 gains -0.981
    // and already falls by 0.0981. Gravity is a world direction, hence the conversion for local
    // systems.
    if (gravityModifier != 0) p.velocity += map.FromWorldVector(gravity * (gravityModifier * dt));
    Vector3 next = p.position + p.velocity * dt;
    const ParticleCollisionQuery& query = Query();
    if (collisionEnabled && query) {
        Vector2 from = map.ToWorldPoint(p.position), to = map.ToWorldPoint(next), hit, normal;
        GameObject* other = nullptr;
        if (from == to) {
            // At rest: nothing cast, an inside particle stays inside.
        } else if (!query(from, to, collidesWith, hit, normal, other)) {
            p.inside = false;
        } else if (Vector2::Distance(hit, from) <= 1e-6f * Vector2::Distance(to, from)) {
            // Starts inside: one collision with that collider, then the particle passes out of it
            // unturned instead of bouncing on the spot every step.
            if (!p.inside || p.insideOf.Get() != other) {
                p.inside = true;
                p.insideOf = other;
                Vector2 v = map.ToWorldVector(p.velocity) * (1 - std::clamp(dampen, 0.0f, 1.0f));
                p.velocity = map.FromWorldVector(v);
                p.age += std::max(lifetimeLoss, 0.0f) * p.lifetime;
                events_.push_back({hit, normal, v, Ref<GameObject>(other)});
            }
        } else {
            p.inside = false;
            Vector2 v = map.ToWorldVector(p.velocity);
            float along = Vector2::Dot(v, normal);
            // Turns round only the speed that goes into the surface: along = -10 with bounce 0.5
            // leaves 5 outwards, bounce 0 leaves a slide along it. Dampen then slows the whole
            // velocity.
            if (along < 0) v -= normal * ((1 + bounce) * along);
            v *= 1 - std::clamp(dampen, 0.0f, 1.0f);
            Vector2 rest = hit + normal * 1e-3f;  // just off the surface, so the next cast starts outside
            // The rest of the step's travel after the hit is dropped. The move is added as a
            // difference, since a world point alone cannot tell a local particle's depth.
            next = p.position + map.FromWorldVector(rest - from);
            p.velocity = map.FromWorldVector(v);
            // The loss is a share of the whole lifetime: 0.25 of 4 seconds ages the particle by 1
            // second a hit.
            p.age += std::max(lifetimeLoss, 0.0f) * p.lifetime;
            events_.push_back({hit, normal, v, Ref<GameObject>(other)});
        }
    }
    p.position = next;
    p.age += dt;
}

void ParticleSystem::RunEmission(const EmitterMap& map, float dt) {
    // nextBurst_ counts in time order, so a sorted copy is walked and the public list keeps its
    // own order.
    std::vector<ParticleBurst> order = bursts;
    std::stable_sort(order.begin(), order.end(),
                     [](const ParticleBurst& a, const ParticleBurst& b) { return a.time < b.time; });
    float cycle = std::max(duration, 1e-3f);
    float remaining = dt;
    for (int guard = 0; emitting_ && remaining > 0 && guard < kMaxCyclesPerStep; ++guard) {
        // A step is cut at the cycle's end. With a cycle of 1, cycleTime_ 0.9 and dt 0.3 the spans
        // are 0.1 and 0.2; a birth at 0.05 in the second has age 0.3 - (0.1 + 0.05) = 0.15.
        float t0 = cycleTime_, step = std::min(remaining, cycle - t0), t1 = t0 + step;
        float spanStart = dt - remaining;  // offset of t0 within this frame
        auto ageAt = [&](float cycleTime) { return dt - (spanStart + (cycleTime - t0)); };
        // A burst is passed even when there is no room, so it is lost rather than delayed. One set
        // later than the cycle's end does not go off.
        for (; nextBurst_ < order.size() && order[nextBurst_].time <= t1 + kEpsilon; ++nextBurst_) {
            float bt = std::max(order[nextBurst_].time, t0);
            for (int i = std::min(order[nextBurst_].count, room()); i > 0; --i) EmitOne(map, ageAt(bt));
        }
        if (rateOverTime > 0) {
            // The fraction left over moves on to the next step. At rate 10 a step of 0.25 makes
            // 2.5: two particles at 0.1 and 0.2, carry 0.5, and the next one comes 0.05 into the
            // next step.
            float total = emitCarry_ + rateOverTime * step;
            float due = std::floor(total + kEpsilon);
            int n = static_cast<int>(std::min(due, static_cast<float>(room())));  // a full system drops the rest
            // Forgets the backlog, so that room freed later does not bring a sudden rush.
            if (static_cast<float>(n) < due) total = static_cast<float>(n);
            for (int j = 1; j <= n; ++j)
                EmitOne(map, ageAt(std::min(t0 + (static_cast<float>(j) - emitCarry_) / rateOverTime, t1)));
            emitCarry_ = std::max(total - static_cast<float>(n), 0.0f);
        }
        cycleTime_ = t1;
        remaining -= step;
        if (cycleTime_ >= cycle - kEpsilon) {
            if (looping) {
                cycleTime_ = 0;
                nextBurst_ = 0;
            } else {
                cycleTime_ = cycle;
                emitting_ = false;
            }
        }
    }
}

void ParticleSystem::Simulate(float dt) {
    events_.clear();
    if (!(dt > 0)) return;  // a stopped clock freezes everything
    EmitterMap map = Map();
    for (auto& p : particles_) Integrate(p, map, dt);
    // Comes before the emission to free room for it. New particles are added after the move,
    // because EmitOne has already moved them by their own age.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime - kEpsilon; });
    if (emitting_) RunEmission(map, dt);
    // Last, because a listener may destroy or disable this system.
    if (!events_.empty() && sendCollisionMessages) DeliverCollisions();
}

// A listener can call this from OnParticleCollision, as events_ is kept until the next Simulate or
// OnDisable.
int ParticleSystem::GetCollisionEvents(GameObject* other, std::vector<ParticleCollisionEvent>& out) const {
    out.clear();
    for (auto& e : events_)
        if (e.other.Get() == other) out.push_back(e);
    return static_cast<int>(out.size());
}

void ParticleSystem::DeliverCollisions() {
    // One message per object hit in this step, in the order first hit; each side hears of the other.
    std::vector<Ref<GameObject>> hitObjects;
    for (auto& e : events_) {
        GameObject* o = e.other.Get();
        if (!o) continue;
        if (std::none_of(hitObjects.begin(), hitObjects.end(), [o](const Ref<GameObject>& r) { return r.Get() == o; }))
            hitObjects.emplace_back(o);
    }
    // From here on no member of this system is read: a listener may destroy it, and the references
    // tell what is still there.
    Ref<GameObject> self(gameObject());
    auto tell = [](GameObject* receiver, GameObject* about) {
        // Collected before the first call, since a listener may add or remove components while it
        // runs.
        std::vector<Ref<Behaviour>> listeners;
        for (auto* b : receiver->GetComponents<Behaviour>()) listeners.emplace_back(b);
        for (auto& l : listeners)
            if (Behaviour* b = l.Get(); b && b->isActiveAndEnabled())
                Guarded("OnParticleCollision", [&] { b->OnParticleCollision(about); });
    };
    for (auto& hit : hitObjects) {
        if (!self) return;
        if (GameObject* o = hit.Get()) tell(self.Get(), o);
        if (GameObject* o = hit.Get(); o && self) tell(o, self.Get());
    }
}

Texture* ParticleSystem::BuildGeometry(std::vector<WorldVertex>& vertices, std::vector<int>& indices) {
    std::shared_ptr<Texture> texture = sprite && sprite->texture ? sprite->texture : SoftDot();
    float tw = static_cast<float>(texture->width()), th = static_cast<float>(texture->height());
    Rect r = sprite && sprite->texture ? sprite->rect : Rect{0, 0, tw, th};
    // The sprite's part as fractions of the texture: x 32 and width 16 in a texture 64 wide give
    // 0.5 to 0.75.
    float u0 = r.x / tw, u1 = (r.x + r.width) / tw, v0 = r.y / th, v1 = (r.y + r.height) / th;
    EmitterMap map = Map();
    Vector2 corner[4];
    for (auto& p : particles_) {
        float life = p.lifetime > 0 ? std::clamp(p.age / p.lifetime, 0.0f, 1.0f) : 1.0f;
        Color color = colorOverLifetime.empty() ? p.color : p.color * colorOverLifetime.Evaluate(life);
        Corners(p, map, corner);
        int base = static_cast<int>(vertices.size());
        vertices.push_back({corner[0], color, {u0, v0}});
        vertices.push_back({corner[1], color, {u1, v0}});
        vertices.push_back({corner[2], color, {u1, v1}});
        vertices.push_back({corner[3], color, {u0, v1}});
        for (int i : {0, 1, 2, 0, 2, 3}) indices.push_back(base + i);
    }
    return texture.get();
}

/// The quad's corners in the world: lower left, lower right, upper right, upper left of the
/// particle's own axes, turned by its rotation in the alignment's frame.
void ParticleSystem::Corners(const Particle& p, const EmitterMap& map, Vector2 (&out)[4]) const {
    Vector2 c = map.ToWorldPoint(p.position);
    Vector2 x = map.quadX * (p.size.x * 0.5f), y = map.quadY * (p.size.y * 0.5f);
    if (p.rotation != 0) {
        // The turn is made between the quad's own axes, so a mirrored frame turns the other way.
        // At 90 degrees the width lies along quadY.
        float r = ToRadians(p.rotation), cs = std::cos(r), sn = std::sin(r);
        Vector2 tx = x * cs + map.quadY * (p.size.x * 0.5f * sn);
        Vector2 ty = map.quadX * (-p.size.y * 0.5f * sn) + y * cs;
        x = tx;
        y = ty;
    }
    out[0] = c - x - y;
    out[1] = c + x - y;
    out[2] = c + x + y;
    out[3] = c - x + y;
}

Rect ParticleSystem::bounds() const {
    EmitterMap map = Map();
    Vector2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    Vector2 corner[4];
    for (auto& p : particles_) {
        Corners(p, map, corner);
        for (Vector2 q : corner) {
            lo = {std::min(lo.x, q.x), std::min(lo.y, q.y)};
            hi = {std::max(hi.x, q.x), std::max(hi.y, q.y)};
        }
    }
    // With no particles lo and hi still hold their start values, so the emitter's own point is
    // returned.
    if (particles_.empty()) return {map.t.x, map.t.y, 0, 0};
    return Rect::MinMax(lo, hi);
}

void ParticleSystem::OnEnable() {
    GeometryRenderer::OnEnable();
    Live().push_back(this);
    EffectSystem::Ensure();
    // Plays at each enabling, not just the first; OnDisable has dropped the particles and the
    // cycle starts over.
    if (playOnAwake) PlaySelf();
}

void ParticleSystem::OnDisable() {
    GeometryRenderer::OnDisable();
    std::erase(Live(), this);
    playing_ = emitting_ = false;
    particles_.clear();
    events_.clear();
}

void ParticleSystem::DescribeType(ComponentTypeBuilder<ParticleSystem>& t) {
    // Settings alone are registered; particles and the cycle's progress are run state.
    t.Field("duration", &ParticleSystem::duration);
    t.Field("looping", &ParticleSystem::looping);
    t.Field("startLifetime", &ParticleSystem::startLifetime);
    t.Field("startSpeed", &ParticleSystem::startSpeed);
    t.Field("startSize", &ParticleSystem::startSize);
    t.Field("startSizeYMultiplier", &ParticleSystem::startSizeYMultiplier);
    t.Field("startRotation", &ParticleSystem::startRotation);
    t.Field("startColor", &ParticleSystem::startColor);
    t.Field("colorOverLifetime", &ParticleSystem::colorOverLifetime);
    t.Field("gravityModifier", &ParticleSystem::gravityModifier);
    t.Field("simulationSpace", &ParticleSystem::simulationSpace);
    t.Field("mirrorWithHierarchy", &ParticleSystem::mirrorWithHierarchy);
    t.Field("maxParticles", &ParticleSystem::maxParticles);
    t.Field("playOnAwake", &ParticleSystem::playOnAwake);
    t.Field("rateOverTime", &ParticleSystem::rateOverTime);
    t.Field("bursts", &ParticleSystem::bursts);
    t.Field("shape", &ParticleSystem::shape);
    t.Field("radius", &ParticleSystem::radius);
    t.Field("angle", &ParticleSystem::angle);
    t.Field("collisionEnabled", &ParticleSystem::collisionEnabled);
    t.Field("collidesWith", &ParticleSystem::collidesWith);
    t.Field("bounce", &ParticleSystem::bounce);
    t.Field("dampen", &ParticleSystem::dampen);
    t.Field("lifetimeLoss", &ParticleSystem::lifetimeLoss);
    t.Field("sendCollisionMessages", &ParticleSystem::sendCollisionMessages);
    t.Field("sprite", &ParticleSystem::sprite);
    t.Field("alignment", &ParticleSystem::alignment);
    t.Field("sortingLayerName", &ParticleSystem::sortingLayerName);
    t.Field("sortingOrder", &ParticleSystem::sortingOrder);
}

}  // namespace Platform
