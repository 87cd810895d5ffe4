/*
 * Simulates particles on the CPU and turns them into camera-facing quads. Each frame OnFrame runs
 * Simulate, which ages and moves the particles, resolves collisions, removes the dead and then
 * emits new ones; after that it sends the collision messages and checks the stop action. Simulate
 * leaves the step's time and gravity pull in members that Advance reads, possibly from several
 * jobs at once, while Collide fills the event and hit-object lists that the messages are sent
 * from. Drawing is separate: CollectDrawItems reads the particles and rebuilds one mesh owned by
 * the system. Enabled systems are found through a shared registry of plain pointers.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/io/Log.h"
#include "engine/jobs/JobSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"

namespace engine {

namespace {

// Systems from this many particles on are advanced in batches of this many on the job system; below it the
// batches would cost more to hand out than they save.
constexpr std::size_t kParallelParticles = 4096;
constexpr std::size_t kParticlesPerBatch = 2048;
// Particles fade out over this last share of their life.
constexpr float kFadeShare = 0.25f;

// The list owns nothing, so a system must take itself out before it goes away. Being a
// function-local static, it is built on first use.
std::vector<ParticleSystem*>& Registry() {
    static std::vector<ParticleSystem*> systems;
    return systems;
}

// One soft round sprite for every system without a material, alive while a system uses it.
std::shared_ptr<Texture> DefaultParticleTexture() {
    // The weak pointer keeps no texture alive itself: once the last material using the sprite is
    // gone, the next call builds it again.
    static std::weak_ptr<Texture2D> shared;
    if (auto texture = shared.lock()) return texture;
    constexpr int kSize = 32;
    auto texture = std::make_shared<Texture2D>(kSize, kSize, TextureFormat::RGBA32, false);
    texture->SetName("Default-Particle");
    texture->SetWrapMode(TextureWrapMode::Clamp);
    std::vector<Color> pixels(static_cast<std::size_t>(kSize) * kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            // Takes the pixel's centre to the range -1..1: x = 0 gives -0.96875 and x = 16 gives
            // 0.03125.
            const float dx = (x + 0.5f) / kSize * 2 - 1, dy = (y + 0.5f) / kSize * 2 - 1;
            // Falls from about 1 in the middle to 0 on the circle that touches the sprite's edges;
            // the clamp keeps the corners at 0. Squaring it for alpha softens the rim: halfway
            // out, 0.75 becomes 0.5625.
            const float fall = std::max(0.0f, 1.0f - (dx * dx + dy * dy));
            pixels[static_cast<std::size_t>(y) * kSize + x] = Color(1, 1, 1, fall * fall);
        }
    texture->SetPixels(pixels);
    texture->Apply(false);
    shared = texture;
    return texture;
}

}  // namespace

// Erases again in case the system is destroyed while still listed; erasing a pointer that is not
// there does nothing.
ParticleSystem::~ParticleSystem() { std::erase(Registry(), this); }

void ParticleSystem::OnEnabled() { Registry().push_back(this); }
void ParticleSystem::OnDisabled() { std::erase(Registry(), this); }

const std::vector<ParticleSystem*>& ParticleSystem::ActiveSystems() { return Registry(); }

// Only a start from the stopped state rewinds the cycle and drops the emission remainder. Resuming
// from pause keeps both, and live particles are left alone in either case.
void ParticleSystem::Play() {
    if (!_playing) {
        _time = 0.0f;
        _emitCarry = 0.0f;
    }
    _playing = true;
    _paused = false;
}

// The pause flag is dropped too, because Simulate does nothing while paused and the remaining
// particles could then not age out.
void ParticleSystem::Stop(StopBehavior behavior) {
    _playing = false;
    _paused = false;
    if (behavior == StopBehavior::StopEmittingAndClear) Clear();
}

// Adds one particle, or drops it when the budget is full; a dropped one neither counts as emitted
// nor advances the random sequence.
void ParticleSystem::Spawn() {
    if (static_cast<int>(_particles.size()) >= _maxParticles) return;
    // Room for the whole budget (up to a thousand) at once: a running system allocates nothing as its count rises.
    if (_particles.size() == _particles.capacity())
        _particles.reserve(std::max(_particles.capacity() * 2, static_cast<std::size_t>(std::min(_maxParticles, 1000))));
    // xorshift: the same sequence every run, so tests can rely on positions.
    auto next = [this] {
        // The state must never be 0, since xorshift would then yield 0 forever; the steps cannot
        // reach 0 from the non-zero start value. The low 24 bits fit a float exactly, so the
        // result stays below 1.
        _seed ^= _seed << 13;
        _seed ^= _seed >> 17;
        _seed ^= _seed << 5;
        return static_cast<float>(_seed & 0xFFFFFF) / static_cast<float>(0x1000000);
    };
    // The tangent is the cone's radius at distance 1 along z, and the random factor picks a point
    // between axis and rim. At 25 degrees the rim lies at about 0.466, and a factor of 0.5 tilts
    // the particle by about 13 degrees. The clamp to 89 keeps the tangent finite.
    const float spread = std::tan(std::clamp(_shapeAngle, 0.0f, 89.0f) * 0.017453292f) * next();
    const float around = next() * 6.2831853f;
    Vector3 dir = Vector3(std::cos(around) * spread, std::sin(around) * spread, 1.0f).Normalized();
    Vector3 from = Vector3::Zero();
    if (_space == SimulationSpace::World) {
        const Matrix4x4& toWorld = GetTransform()->LocalToWorldMatrix();
        from = toWorld.MultiplyPoint3x4(from);
        // Normalised after the transform, so the object's scale does not change the start speed in
        // world space.
        dir = toWorld.MultiplyVector(dir).Normalized();
    }
    // The start values are copied into the particle, so later changes to the setters affect only
    // new ones.
    _particles.push_back({from, dir * _startSpeed, _startColor, _startSize, 0.0f, _startLifetime});
    ++_emitted;
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) Spawn();
}

// Works on its own range and only reads the shared step members, which is what lets batches run
// side by side. It must not add or remove particles. Velocity takes the pull before the position
// uses it: falling from rest with a pull of -1 and a step of 0.1, a particle moves by -0.1 in its
// first step.
void ParticleSystem::Advance(std::size_t first, std::size_t count) {
    const float dt = _stepSeconds;
    const Vector3 pull = _stepPull;
    const bool move = !_collision;  // colliding particles move where their cast says
    Particle* p = _particles.data() + first;
    for (std::size_t i = 0; i < count; ++i, ++p) {
        p->age += dt;
        p->velocity += pull;
        if (move) p->position += p->velocity * dt;
    }
}

// Moves every particle in place of Advance, which has already aged it and added gravity. Casts run
// in world space, so local particles are converted on the way out and their results converted
// back. A particle that hits ends its step at the surface; the rest of its move is dropped.
void ParticleSystem::Collide(float dt) {
    const bool local = _space == SimulationSpace::Local;
    const Matrix4x4& toWorld = GetTransform()->LocalToWorldMatrix();
    const Matrix4x4 toLocal = local ? toWorld.Inverse() : Matrix4x4::Identity();
    // One batched query for every particle's move of the frame; the scratch stays between frames.
    thread_local std::vector<RaycastCommand> commands;
    // Shared by all systems simulated on this thread, so the contents are valid only within this
    // call.
    thread_local std::vector<RaycastHit> hits;
    commands.resize(_particles.size());
    hits.resize(_particles.size());
    for (std::size_t i = 0; i < _particles.size(); ++i) {
        const Particle& p = _particles[i];
        const Vector3 from = local ? toWorld.MultiplyPoint3x4(p.position) : p.position;
        // Transformed as a vector, so the object's position does not leak into the move.
        const Vector3 move = local ? toWorld.MultiplyVector(p.velocity * dt) : p.velocity * dt;
        // The direction is the whole move, not a unit vector; dividing it by dt below gives back
        // the world velocity before the hit.
        commands[i] = {from, move, move.Magnitude()};
    }
    // hits[i] belongs to commands[i] and so to particle i, which is why no particle may be removed
    // before the second loop ends.
    _tracedRays = Physics::RaycastBatch(commands, hits, _collidesWith, QueryTriggerInteraction::Ignore);
    for (std::size_t i = 0; i < _particles.size(); ++i) {
        Particle& p = _particles[i];
        const RaycastHit& hit = hits[i];
        if (!hit.collider) {
            p.position += p.velocity * dt;
            continue;
        }
        _collisionEvents.push_back({hit.point, hit.normal, commands[i].direction / dt, Ref<Collider>(hit.collider)});
        // Rest just off the surface; the bounce reflects what is left of the speed.
        const Vector3 rest = hit.point + hit.normal * 1e-4f;
        p.position = local ? toLocal.MultiplyPoint3x4(rest) : rest;
        const Vector3 normal = local ? toLocal.MultiplyVector(hit.normal).Normalized() : hit.normal;
        // With a velocity of (0, -4, 0), an upward normal and a bounce of 0.5, the particle leaves
        // at (0, 2, 0).
        p.velocity = Vector3::Reflect(p.velocity, normal) * _bounce;
        // The loss is added as age, so Simulate's removal step handles it: a loss of 0.25 on a
        // lifetime of 4 costs one second, and a loss of 1 removes the particle in this same step.
        p.age += p.lifetime * _lifetimeLoss;
        if (GameObject* other = hit.collider->GetGameObject()) {
            // Several particles, or several colliders of one object, give a single entry, so the
            // messages go out per object and not per hit.
            const bool seen = std::any_of(_hitObjects.begin(), _hitObjects.end(),
                                          [other](const Ref<GameObject>& o) { return o.Get() == other; });
            if (!seen) _hitObjects.emplace_back(other);
        }
    }
}

int ParticleSystem::GetCollisionEvents(const GameObject& other, std::vector<ParticleCollisionEvent>& events) const {
    events.clear();
    // Events whose collider no longer resolves are skipped, so the count can be lower than the
    // number of hits recorded.
    for (const auto& e : _collisionEvents)
        if (const Collider* c = e.colliderComponent.Get(); c && c->GetGameObject() == &other) events.push_back(e);
    return static_cast<int>(events.size());
}

void ParticleSystem::SendCollisionMessages() {
    // Each receiver list is walked by index: a handler may add components or objects.
    auto send = [](GameObject& target, GameObject& other) {
        // The count is read again on each turn, so components added by a handler are visited too.
        for (std::size_t i = 0; i < target.ComponentCount(); ++i) {
            auto* handler = dynamic_cast<IParticleCollisionHandler*>(target.GetComponentAt(i));
            if (!handler) continue;
            // An exception is logged and the walk goes on, so one failing handler does not keep
            // the message from the others.
            try {
                handler->OnParticleCollision(other);
            } catch (const std::exception& e) {
                Log::Exception(e, target.GetComponentAt(i));
            }
        }
    };
    for (std::size_t i = 0; i < _hitObjects.size(); ++i) {
        GameObject* other = _hitObjects[i].Get();
        GameObject* self = GetGameObject();
        if (!other || !self) continue;
        send(*self, *other);
        // The hit object is looked up again because a handler in the first send may have destroyed
        // it. When a system hits its own object, the second send is skipped so that handlers are
        // not called twice.
        if (GameObject* stillThere = _hitObjects[i].Get(); stillThere && stillThere != self) send(*stillThere, *self);
    }
}

// The order matters: collisions run before the removal so that lifetime loss takes effect at once,
// and removal runs before emission so that freed places can be refilled. New particles stay at
// their start until the next step. A stopped system still ages and moves what it has.
void ParticleSystem::Simulate(float dt) {
    if (_paused || dt <= 0.0f) return;
    _collisionEvents.clear();
    _hitObjects.clear();
    _tracedRays = 0;
    _stepSeconds = dt;
    _stepPull = Vector3::Zero();
    if (_gravityModifier != 0.0f && !_particles.empty()) {
        const Vector3 g = Physics::Gravity() * (_gravityModifier * dt);
        // The pull is a velocity change, already multiplied by dt: gravity of -10, a modifier of
        // 0.5 and a step of 0.02 give -0.1. For local simulation it is turned into the object's
        // space, so that particles fall along world gravity even when the object is rotated.
        _stepPull = _space == SimulationSpace::Local ? GetTransform()->WorldToLocalMatrix().MultiplyVector(g) : g;
    }
    if (_particles.size() < kParallelParticles) {
        Advance(0, _particles.size());
    } else {
        JobSystem::RunParallelForBatch(
                _particles.size(), [this](std::size_t first, std::size_t count) { Advance(first, count); },
                kParticlesPerBatch);
    }
    if (_collision) Collide(dt);
    std::erase_if(_particles, [](const Particle& p) { return p.age >= p.lifetime; });
    if (!_playing) return;
    _time += dt;
    // The step that passes the end of the cycle emits nothing.
    if (!_looping && _time > _duration) {
        _playing = false;  // one cycle done; live particles age out
        return;
    }
    // The fraction is carried over so that low rates still emit: 10 per second at steps of 0.016
    // adds 0.16 each time, and the seventh step reaches 1.12, emits one and keeps 0.12. Particles
    // dropped by a full budget are not made up for later.
    _emitCarry += _rate * dt;
    const int whole = static_cast<int>(_emitCarry);
    _emitCarry -= static_cast<float>(whole);
    Emit(whole);
}

// A destroyed shared material counts as none. The default is created once and kept, so going back
// to it costs nothing new.
const std::shared_ptr<Material>& ParticleSystem::RenderMaterial() const {
    if (_material && !_material->IsDestroyed()) return _material;
    if (!_defaultMaterial) {
        _defaultMaterial = std::make_shared<Material>(Shader::Find("Particles/Alpha Blended"), "Default-Particle");
        _defaultMaterial->SetMainTexture(DefaultParticleTexture());
    }
    return _defaultMaterial;
}

// Most particles a system's quads get room for before they are needed.
constexpr std::size_t kReservedQuadsCap = 16384;

void ParticleSystem::CollectDrawItems(const Camera& camera, std::vector<DrawItem>& items) const {
    const GameObject* object = GetGameObject();
    if (_particles.empty() || !object || !(camera.CullingMask() & (1 << (object->Layer() & 31)))) return;
    const std::shared_ptr<Material>& material = RenderMaterial();
    if (!material->GetShader()) return;
    const Transform& eye = *camera.GetTransform();
    const Vector3 eyeAt = eye.Position(), forward = eye.Forward(), right = eye.Right(), up = eye.Up();
    const Matrix4x4& toWorld = GetTransform()->LocalToWorldMatrix();
    const bool local = _space == SimulationSpace::Local;
    // Vertices are stored relative to this point, and the item's translation puts them back in the
    // world. Rotation and scale are already in the particle positions, so the item must not apply
    // them again.
    const Vector3 origin = toWorld.MultiplyPoint3x4(Vector3::Zero());

    // Scratch kept between draws: a steady system builds its quads without an allocation.
    struct Key {
        float depth;  // along the camera's view
        std::uint32_t index;
    };
    thread_local std::vector<Key> order;
    thread_local std::vector<Vector3> vertices;
    thread_local std::vector<Vector2> uvs;
    thread_local std::vector<Color> colors;
    thread_local std::vector<std::uint32_t> indices;
    const std::size_t n = _particles.size();
    // Room for the whole budget (up to a cap) from the first draw, so a system that fills up to it, as the salon's
    // sprays and steam do over their first seconds, allocates nothing on the way.
    const std::size_t budget = std::max(n, std::min<std::size_t>(static_cast<std::size_t>(_maxParticles),
                                                                   kReservedQuadsCap));
    // The check on one array stands for all five, since they grow together here and the resizes
    // below stay within the budget.
    if (order.capacity() < budget) {
        order.reserve(budget);
        vertices.reserve(budget * 4);
        uvs.reserve(budget * 4);
        colors.reserve(budget * 4);
        indices.reserve(budget * 6);
    }
    order.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        const Vector3 at = local ? toWorld.MultiplyPoint3x4(_particles[i].position) : _particles[i].position;
        // Distance along the view direction, negative behind the camera.
        order[i] = {Vector3::Dot(at - eyeAt, forward), static_cast<std::uint32_t>(i)};
    }
    // Blended particles cover what lies behind them: far ones first. Added light needs no order.
    if (!material->GetShader()->Program().additive)
        std::sort(order.begin(), order.end(), [](const Key& a, const Key& b) {
            // The index settles equal depths, because std::sort may otherwise swap such particles
            // from frame to frame and make them flicker.
            return a.depth > b.depth || (a.depth == b.depth && a.index < b.index);
        });
    vertices.resize(n * 4);
    uvs.resize(n * 4);
    colors.resize(n * 4);
    indices.resize(n * 6);
    for (std::size_t q = 0; q < n; ++q) {
        const Particle& p = _particles[order[q].index];
        const Vector3 at = (local ? toWorld.MultiplyPoint3x4(p.position) : p.position) - origin;
        const float half = p.startSize * 0.5f;
        const Vector3 r = right * half, u = up * half;
        const std::size_t v = q * 4;
        // Corners run bottom left, top left, top right, bottom right as the camera sees them; the
        // uvs and the two triangles 0-1-2 and 0-2-3 rely on this order.
        vertices[v] = at - r - u;
        vertices[v + 1] = at - r + u;
        vertices[v + 2] = at + r + u;
        vertices[v + 3] = at + r - u;
        uvs[v] = Vector2(0, 0);
        uvs[v + 1] = Vector2(0, 1);
        uvs[v + 2] = Vector2(1, 1);
        uvs[v + 3] = Vector2(1, 0);
        // The share of life left; a lifetime of zero counts as none left and avoids the division.
        const float left = p.lifetime > 0.0f ? 1.0f - p.age / p.lifetime : 0.0f;
        Color c = p.startColor;
        // With a lifetime of 4 and an age of 3.5, an eighth of life is left, so alpha is halved.
        c.a *= std::clamp(left / kFadeShare, 0.0f, 1.0f);
        colors[v] = colors[v + 1] = colors[v + 2] = colors[v + 3] = c;
        const auto first = static_cast<std::uint32_t>(v);
        std::uint32_t* t = &indices[q * 6];
        t[0] = first, t[1] = first + 1, t[2] = first + 2, t[3] = first, t[4] = first + 2, t[5] = first + 3;
    }
    if (!_quads) {
        _quads = std::make_shared<Mesh>("Particles");
        _quads->ReserveGeometry(budget * 4, budget * 6);
    }
    // Overwrites the mesh of the previous call, so an item collected earlier from this system must
    // be drawn before this runs again.
    _quads->CopyGeometry(vertices, uvs, colors, indices);
    DrawItem item;
    // The item borrows the mesh and material as raw pointers; the system keeps them alive.
    item.mesh = _quads.get();
    item.material = material.get();
    item.localToWorld = Matrix4x4::Translate(origin);
    item.layer = object->Layer();
    items.push_back(item);
}

void ParticleSystem::OnStarted() {
    if (_playOnAwake) Play();
}

// Handlers run only after Simulate has returned, so they can emit or clear particles without
// disturbing its loops.
void ParticleSystem::OnFrame() {
    Simulate(Time::DeltaTime());
    if (!_hitObjects.empty()) SendCollisionMessages();
    // Requiring at least one emitted particle spares a system that has not started yet, and the
    // flag makes the destroy request go out once. It takes the whole object, not just this
    // component.
    if (_stopAction == StopAction::Destroy && !_playing && _particles.empty() && _emitted > 0 && !_stopActionDone) {
        _stopActionDone = true;
        Object::Destroy(GetGameObject());
    }
}

}  // namespace engine
