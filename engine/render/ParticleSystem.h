#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/content/EnumNames.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/IRenderBackend.h"
#include "engine/render/ParticleCollisionEvent.h"

namespace engine {

class Camera;
class Material;
class Mesh;

template <class T>
struct RecordFields;

/// Particle emission: play, stop, emit, emission rate, start values and the shape's cone, with particles that
/// age and die. Particles leave the object's origin at their start speed inside the cone round its +z axis and
/// move in the object's local space, or in world space (they stay where they were left when the object moves),
/// pulled by the physics gravity times the gravity modifier. Large systems are simulated in batches on the job
/// system; the result does not depend on the batching.
///
/// With collision on, each particle's move of a frame is cast against the physics colliders of the collision
/// layers (triggers ignored) in one batched query; a hit bounces it (or stops it) at the surface, takes a share
/// of its lifetime and is reported to IParticleCollisionHandler components on both objects after the frame's
/// simulation.
///
/// Cameras draw every enabled system as camera-facing quads, one draw per system with its material ("Particles/
/// Alpha Blended" or "Particles/Additive" shaders; a soft round default): the quad's colour is the particle's
/// start colour, fading out over the last quarter of its life, and alpha-blended particles are drawn far to near.
class ParticleSystem : public MonoBehaviour {
public:
    /// The space particles move in.
    enum class SimulationSpace { Local = 0, World = 1 };
    /// What stopping does with live particles.
    enum class StopBehavior { StopEmitting = 0, StopEmittingAndClear = 1 };
    /// What happens once the system has stopped (or ended its one cycle) and its last particle is gone.
    enum class StopAction { None = 0, Destroy = 1 };

    /// One live particle.
    struct Particle {
        Vector3 position;  ///< in the simulation space
        Vector3 velocity;  ///< simulation-space units per second
        Color startColor;
        float startSize = 1.0f;
        float age = 0.0f;       ///< seconds
        float lifetime = 5.0f;  ///< seconds
    };

    /// Starts emitting (and simulating); also resumes after Pause.
    void Play();
    /// Stops emitting; by default live particles fade out by age.
    void Stop(StopBehavior behavior = StopBehavior::StopEmitting);
    /// Freezes simulation and emission.
    void Pause() { _paused = true; }
    /// Removes every particle.
    void Clear() { _particles.clear(); }
    /// Emits count particles at once (also while stopped).
    void Emit(int count);
    /// Advances by seconds as a frame would.
    void Simulate(float seconds);

    /// True between Play and Stop (and while paused).
    bool IsPlaying() const { return _playing; }
    /// True while playing and not paused.
    bool IsEmitting() const { return _playing && !_paused; }
    /// True while paused.
    bool IsPaused() const { return _paused; }
    /// Live particles.
    int ParticleCount() const { return static_cast<int>(_particles.size()); }
    /// The live particles.
    const std::vector<Particle>& Particles() const { return _particles; }
    /// Particles emitted since creation (Emit and rate).
    std::int64_t EmittedCount() const { return _emitted; }

    /// Colour new particles start with.
    Color StartColor() const { return _startColor; }
    void SetStartColor(Color color) { _startColor = color; }
    /// Size new particles start with.
    float StartSize() const { return _startSize; }
    void SetStartSize(float size) { _startSize = size; }
    /// Speed new particles start with, units per second.
    float StartSpeed() const { return _startSpeed; }
    void SetStartSpeed(float speed) { _startSpeed = speed; }
    /// Seconds new particles live.
    float StartLifetime() const { return _startLifetime; }
    void SetStartLifetime(float seconds) { _startLifetime = seconds; }
    /// Particles per second while emitting.
    float EmissionRateOverTime() const { return _rate; }
    void SetEmissionRateOverTime(float rate) { _rate = rate < 0.0f ? 0.0f : rate; }
    /// Most live particles; further emission is dropped.
    int MaxParticles() const { return _maxParticles; }
    void SetMaxParticles(int max) { _maxParticles = max < 0 ? 0 : max; }
    /// Cone angle of the emission shape, degrees.
    float ShapeAngle() const { return _shapeAngle; }
    void SetShapeAngle(float degrees) { _shapeAngle = degrees; }
    /// Length of one cycle, seconds; a non-looping system stops emitting after one.
    float Duration() const { return _duration; }
    void SetDuration(float seconds) { _duration = seconds; }
    bool Looping() const { return _looping; }
    void SetLooping(bool looping) { _looping = looping; }
    /// Starts playing when the component starts.
    bool PlayOnAwake() const { return _playOnAwake; }
    void SetPlayOnAwake(bool play) { _playOnAwake = play; }
    StopAction GetStopAction() const { return _stopAction; }
    void SetStopAction(StopAction action) { _stopAction = action; }

    /// The space particles move in; changing it applies to particles emitted afterwards.
    SimulationSpace GetSimulationSpace() const { return _space; }
    void SetSimulationSpace(SimulationSpace space) { _space = space; }
    /// Share of the physics gravity that pulls the particles (0: none).
    float GravityModifier() const { return _gravityModifier; }
    void SetGravityModifier(float modifier) { _gravityModifier = modifier; }

    /// Material the particles are drawn with; null draws with the default soft round particle.
    std::shared_ptr<Material> SharedMaterial() const { return _material; }
    void SetSharedMaterial(std::shared_ptr<Material> material) { _material = std::move(material); }
    /// The material drawn with: the shared one, else the default (made on first use).
    const std::shared_ptr<Material>& RenderMaterial() const;
    /// Appends this frame's quads as seen from camera (built into the system's mesh, in place), when there are
    /// particles and the camera draws the object's layer.
    void CollectDrawItems(const Camera& camera, std::vector<DrawItem>& items) const;
    /// The quads of the last CollectDrawItems, world space about the object's position (null before any).
    const Mesh* QuadMesh() const { return _quads.get(); }
    /// Enabled systems on active objects, in the order they were enabled.
    static const std::vector<ParticleSystem*>& ActiveSystems();

    /// Whether particles collide with physics colliders.
    bool CollisionEnabled() const { return _collision; }
    void SetCollisionEnabled(bool enabled) { _collision = enabled; }
    /// Layers particles collide with.
    int CollidesWith() const { return _collidesWith; }
    void SetCollidesWith(int layerMask) { _collidesWith = layerMask; }
    /// Share of its speed a particle keeps off a surface, 0..1 (0 stops it there).
    float CollisionBounce() const { return _bounce; }
    void SetCollisionBounce(float bounce) { _bounce = bounce < 0.0f ? 0.0f : bounce; }
    /// Share of its start lifetime a particle loses per collision, 0..1 (1 kills it).
    float CollisionLifetimeLoss() const { return _lifetimeLoss; }
    void SetCollisionLifetimeLoss(float loss) { _lifetimeLoss = loss < 0.0f ? 0.0f : (loss > 1.0f ? 1.0f : loss); }
    /// Copies this frame's collisions with other (its colliders) into events, cleared first (its storage is
    /// reused); returns how many.
    int GetCollisionEvents(const GameObject& other, std::vector<ParticleCollisionEvent>& events) const;
    /// Every collision of this frame.
    const std::vector<ParticleCollisionEvent>& CollisionEvents() const { return _collisionEvents; }
    /// Rays the last frame's collision query traced (the rest passed near nothing).
    int TracedRayCount() const { return _tracedRays; }

    ~ParticleSystem() override;

protected:
    void OnStarted() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnFrame() override;

private:
    friend struct RecordFields<ParticleSystem>;  // serialized fields, listed where the type registers
    void Spawn();
    void Advance(std::size_t first, std::size_t count);
    void Collide(float dt);
    void SendCollisionMessages();

    std::vector<Particle> _particles;
    bool _playing = false, _paused = false;
    float _time = 0.0f, _emitCarry = 0.0f;
    std::int64_t _emitted = 0;
    std::uint32_t _seed = 0x9E3779B9u;  // deterministic spread inside the cone
    Color _startColor{1, 1, 1, 1};
    float _startSize = 1.0f, _startSpeed = 5.0f, _startLifetime = 5.0f;
    float _rate = 10.0f;
    int _maxParticles = 1000;
    float _shapeAngle = 25.0f;
    float _duration = 5.0f;
    bool _looping = true;
    bool _playOnAwake = true;
    StopAction _stopAction = StopAction::None;
    bool _collision = false;
    int _collidesWith = -1;
    float _bounce = 0.0f;
    float _lifetimeLoss = 1.0f;
    SimulationSpace _space = SimulationSpace::Local;
    float _gravityModifier = 0.0f;
    std::shared_ptr<Material> _material;
    mutable std::shared_ptr<Material> _defaultMaterial;
    mutable std::shared_ptr<Mesh> _quads;
    // The step being simulated, read by the batches (one captured pointer keeps the job's function small).
    float _stepSeconds = 0.0f;
    Vector3 _stepPull;  ///< velocity change of the step in the simulation space
    int _tracedRays = 0;
    std::vector<ParticleCollisionEvent> _collisionEvents;
    std::vector<Ref<GameObject>> _hitObjects;  // distinct objects hit this frame, in first-hit order
    bool _stopActionDone = false;
};

ENGINE_ENUM_NAMES(ParticleSystem::StopAction, None, Destroy)
ENGINE_ENUM_NAMES(ParticleSystem::SimulationSpace, Local, World)

}  // namespace engine
