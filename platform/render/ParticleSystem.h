#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Layers.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"
#include "platform/render/GeometryRenderer.h"
#include "platform/render/Gradient.h"
#include "platform/render/Sprite.h"

namespace Platform {

class GameObject;

enum class ParticleSimulationSpace { Local, World };
enum class ParticleShape { Circle, Cone };
/// How a particle's quad is turned: on the world axes, or with the emitter's turn about the view
/// axis (its z angles; x and y turns are left out) and, with mirrorWithHierarchy, its mirror.
enum class ParticleAlignment { World, Local };
void to_json(nlohmann::json& j, ParticleSimulationSpace s);
void from_json(const nlohmann::json& j, ParticleSimulationSpace& s);
void to_json(nlohmann::json& j, ParticleShape s);
void from_json(const nlohmann::json& j, ParticleShape& s);
void to_json(nlohmann::json& j, ParticleAlignment a);
void from_json(const nlohmann::json& j, ParticleAlignment& a);

/// count particles emitted when the cycle's time reaches time.
struct ParticleBurst {
    float time = 0;
    int count = 1;
};
void to_json(nlohmann::json& j, const ParticleBurst& b);
void from_json(const nlohmann::json& j, ParticleBurst& b);

/// One living particle. Position and velocity are in world units, in the object's local frame
/// (before its scale and rotation) for local simulation, in the world for world simulation.
struct Particle {
    Vector3 position, velocity;
    float age = 0, lifetime = 1;
    Vector2 size{1, 1};
    /// Degrees, counter-clockwise, in the frame of the system's alignment.
    float rotation = 0;
    Color color;
    /// Started a step inside insideOf's collider and was told so once: passing out of it.
    bool inside = false;
    Ref<GameObject> insideOf;
};

/// A particle of this system hit something in the last simulation step.
struct ParticleCollisionEvent {
    Vector2 intersection, normal, velocity;
    Ref<GameObject> other;
};

/// Casts a segment against the world on a layer mask; true with the first hit's point, normal
/// and object. A segment that starts inside a collider reports it at its start point (the physics
/// rays' rule). Installed once by whoever wires the physics in.
using ParticleCollisionQuery = std::function<bool(Vector2 from, Vector2 to, uint32_t mask, Vector2& hitPoint,
                                                  Vector2& normal, GameObject*& hitObject)>;

/// A CPU particle system: emits by rate and bursts over cycles of duration seconds from a circle
/// or cone, moves particles under gravity on the game clock (time scale 0 freezes them), fades them
/// through a colour gradient, optionally collides them with the world, and draws each as a quad of
/// its sprite (a soft dot without one), facing the view, turned by its rotation in the frame of
/// the alignment.
///
/// The emitter is the object's transform with its x and y Euler angles too: shapes lie in the
/// local xy plane and a cone opens along local +z, so a cone turned (-90, 0, 0) sprays up. The
/// scales of the object and its parents scale the shape and the speeds; sizes follow the lossy
/// scale. A parent's mirror (a negative scale) turns the emitter with it unless mirrorWithHierarchy
/// is off: then only the emitter's rotations count, for owners that turn it themselves when they
/// face left; local particles are mapped in the same frame. Collision messages go out once per
/// simulation step for each object hit, after the step. A particle that starts a step inside a
/// collider collides with it once and then passes out of it (or dies of the lifetime loss).
class ParticleSystem : public GeometryRenderer {
public:
    static void DescribeType(ComponentTypeBuilder<ParticleSystem>& t);
    // Main.
    float duration = 5;
    bool looping = true;
    float startLifetime = 5;
    float startSpeed = 5;
    float startSize = 1;
    /// Start size along y is startSize times this (new particles take the current value).
    float startSizeYMultiplier = 1;
    /// Degrees, counter-clockwise (new particles take the current value).
    float startRotation = 0;
    Color startColor = Color::White();
    /// Multiplies the start colour over each particle's life (age / lifetime); empty for none.
    Gradient colorOverLifetime;
    /// Multiplies the world gravity.
    float gravityModifier = 0;
    ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
    /// The emitter's direction follows the mirror of its parents' negative scales; off, it follows
    /// only the rotations (parents' z angles, its own three) and scales count by size alone.
    bool mirrorWithHierarchy = true;
    int maxParticles = 1000;
    /// Plays each time the component starts running.
    bool playOnAwake = true;

    // Emission.
    float rateOverTime = 10;
    std::vector<ParticleBurst> bursts;

    // Shape.
    ParticleShape shape = ParticleShape::Cone;
    float radius = 1;
    /// Half-angle of the cone in degrees.
    float angle = 25;

    // Collision with the world through the installed query.
    bool collisionEnabled = false;
    uint32_t collidesWith = Layers::kAll;
    /// Share of the normal speed kept on a bounce (0 stops along the normal, 1 is elastic).
    float bounce = 0.5f;
    /// Share of the speed lost on a hit.
    float dampen = 0;
    /// Share of the start lifetime lost on a hit (1 kills the particle).
    float lifetimeLoss = 0;
    /// Calls OnParticleCollision on this object's and the hit object's behaviours.
    bool sendCollisionMessages = true;

    /// Drawn per particle; a soft white dot when null.
    std::shared_ptr<Sprite> sprite;
    ParticleAlignment alignment = ParticleAlignment::World;

    // Control.
    /// Starts emitting from the start of a cycle unless already emitting; with children, also
    /// the particle systems of the direct children.
    void Play(bool withChildren = true);
    /// Stops emitting; living particles live out their lifetime (or vanish with clear).
    void Stop(bool withChildren = true, bool clear = false);
    /// Removes every living particle.
    void Clear(bool withChildren = true);
    /// Emits count particles now.
    void Emit(int count);
    /// True from Play until Stop, and for a cycle that ran out while its particles live.
    bool isPlaying() const { return playing_ && (emitting_ || !particles_.empty()); }
    bool isEmitting() const { return emitting_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    /// Time within the current cycle.
    float time() const { return cycleTime_; }
    const std::vector<Particle>& particles() const { return particles_; }

    /// Advances the system by dt game seconds (the effect system calls it every frame).
    void Simulate(float dt);

    /// Events of the last step with that object; returns their number.
    int GetCollisionEvents(GameObject* other, std::vector<ParticleCollisionEvent>& out) const;
    const std::vector<ParticleCollisionEvent>& collisionEvents() const { return events_; }

    static void SetCollisionQuery(ParticleCollisionQuery query);
    static const ParticleCollisionQuery& collisionQuery();
    /// World gravity used with gravityModifier.
    static Vector2 gravity;

    static const std::vector<ParticleSystem*>& All();
    /// Upper bound of maxParticles.
    static constexpr int kMaxParticles = 100000;

    Texture* BuildGeometry(std::vector<WorldVertex>& vertices, std::vector<int>& indices) override;
    Rect bounds() const override;
    void OnEnable() override;
    void OnDisable() override;

private:
    struct EmitterMap;
    EmitterMap Map() const;
    void PlaySelf();
    int room() const;
    void EmitOne(const EmitterMap& map, float age);
    void Corners(const Particle& p, const EmitterMap& map, Vector2 (&out)[4]) const;
    void Integrate(Particle& p, const EmitterMap& map, float dt);
    void RunEmission(const EmitterMap& map, float dt);
    void DeliverCollisions();
    template <class F>
    void ForSelfAndChildren(bool withChildren, F&& f);

    std::vector<Particle> particles_;
    std::vector<ParticleCollisionEvent> events_;
    float cycleTime_ = 0;
    float emitCarry_ = 0;
    size_t nextBurst_ = 0;
    bool playing_ = false, emitting_ = false;
};

}  // namespace Platform
