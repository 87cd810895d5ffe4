/*
 * Keeps the physics world and the engine's transforms in agreement and runs the fixed step.
 * Components enter through the Add methods, their transforms are watched, and SyncTransforms
 * compares those that changed and passes real moves to the world. Simulate syncs first, then
 * applies requested moves, joints and wheels, steps the world and writes the new poses to the
 * transforms. Dispatch delivers the resulting contact events in the next frame phase. The last
 * pose written for each body separates the simulation's own moves from those made outside it.
 */
#include "engine/physics/detail/PhysicsSystem.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

#include "engine/content/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/ScratchVector.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/io/Log.h"
#include "engine/io/SafeCall.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/Mesh.h"

namespace engine::detail {

namespace {

// The limit applies to the squared distance, so positions closer than 1e-5 count as equal.
bool Near(Vector3 a, Vector3 b) { return (a - b).SqrMagnitude() < 1e-10f; }
// The absolute value is needed because q and -q are the same rotation.
bool Near(Quaternion a, Quaternion b) { return std::fabs(Quaternion::Dot(a, b)) > 1.0f - 1e-7f; }

Pose PoseOf(const Transform& t) { return {t.Position(), t.Rotation()}; }

// Pose of a descendant in its ancestor's frame, composed from the local poses between them (with the scales that
// stretch the offsets). Unlike a difference of world poses it has no rounding that grows with the distance from
// the origin, so an unmoved child compares equal step after step.
Pose PoseInAncestor(const Transform& child, const Transform& ancestor) {
    Pose rel;
    const Transform* t = &child;
    for (; t != nullptr && t != &ancestor; t = t->Parent()) {
        // A parent's scale stretches the offsets below it; the child's own scale belongs to its shape.
        Vector3 offset = t == &child ? Vector3::Zero() : Vector3::Scale(t->LocalScale(), rel.position);
        // A child at x = 1 under a parent at x = 3 with scale 2 comes to 3 + 2 * 1 = 5, before the
        // ancestor's own scale is applied.
        rel.position = t->LocalPosition() + t->LocalRotation() * offset;
        rel.rotation = t->LocalRotation() * rel.rotation;
    }
    // The body's pose carries no scale: its world scale stretches the offset once more.
    if (t == &ancestor) rel.position = Vector3::Scale(ancestor.LossyScale(), rel.position);
    return rel;
}

// A bitwise comparison can call equal values different, such as 0 and -0. That costs only the
// closer comparison made after it.
bool SameMatrix(const Matrix4x4& a, const Matrix4x4& b) { return std::memcmp(&a, &b, sizeof(Matrix4x4)) == 0; }

// The system of the running engine, cached: queries look it up on every call.
PhysicsSystem* g_current = nullptr;
// The cached system counts only while this engine is the current one, so both pointers are set and
// cleared together.
Engine* g_currentEngine = nullptr;

template <class T>
void Erase(std::vector<T*>& v, T* x) {
    v.erase(std::remove(v.begin(), v.end(), x), v.end());
}

// The content's layer collision matrix ("PhysicsSettings": {"ignoredLayerCollisions": [{"a": 2, "b": 11}, ...]}),
// when it has one; every pair of layers collides otherwise.
void ApplyPhysicsSettings(PhysicsWorld& world) {
    if (!Resources::Exists("PhysicsSettings")) return;
    const auto text = Resources::LoadText("PhysicsSettings");
    // Parsing is told not to throw: malformed text gives a value that is not an object, and so
    // ends in the warning below.
    const Json settings = text ? Json::parse(*text, nullptr, false) : Json();
    if (!settings.is_object()) {
        Log::Warning("PhysicsSettings is not a JSON object; every layer collides with every layer");
        return;
    }
    const auto pairs = settings.find("ignoredLayerCollisions");
    if (pairs == settings.end() || !pairs->is_array()) return;
    for (const Json& pair : *pairs) {
        const auto a = pair.find("a"), b = pair.find("b");
        // The tests run from left to right, so a and b are read only once they are known to exist
        // and to be whole numbers. A bad entry is skipped without losing the others.
        if (!pair.is_object() || a == pair.end() || b == pair.end() || !a->is_number_integer() ||
            !b->is_number_integer() || a->get<int>() < 0 || a->get<int>() > 31 || b->get<int>() < 0 ||
            b->get<int>() > 31) {
            Log::Warning("PhysicsSettings: ignoredLayerCollisions entry " + pair.dump() +
                         " is not {\"a\": layer, \"b\": layer} with layers 0..31; skipped");
            continue;
        }
        world.IgnoreLayerCollision(a->get<int>(), b->get<int>(), true);
    }
}

}  // namespace

// Without a running engine the world still gets its layer settings, but no callbacks are
// registered and the system is not cached.
PhysicsSystem::PhysicsSystem() : _engine(Engine::Current()) {
    ApplyPhysicsSettings(_world);
    if (_engine == nullptr) return;
    g_current = this;
    g_currentEngine = _engine;
    _callbacks.push_back(
            _engine->AddFrameCallback(FramePhase::PhysicsStep, [this] { Simulate(Time::FixedDeltaTime()); }));
    _callbacks.push_back(_engine->AddFrameCallback(FramePhase::AfterPhysicsStep, [this] { Dispatch(); }));
}

PhysicsSystem::~PhysicsSystem() {
    // Transforms can outlive the system, so each one must drop its pointer to this watcher.
    for (auto& [t, watched] : _watched) t->SetWatcher(nullptr);
    if (g_current == this) {
        g_current = nullptr;
        g_currentEngine = nullptr;
    }
    // Services go after every object, so no component still points at the world here.
    if (_engine != nullptr && Engine::Current() == _engine)
        for (FrameCallbackId id : _callbacks) _engine->RemoveFrameCallback(id);
}

// The common case is answered from the cache; otherwise the engine looks up its service. Unlike
// Find, this throws when no engine is running.
PhysicsSystem& PhysicsSystem::Get() {
    Engine* engine = Engine::Current();
    if (engine != nullptr && engine == g_currentEngine) return *g_current;
    if (engine == nullptr) throw std::runtime_error("physics needs a running engine: create an engine::Engine first");
    return engine->Service<PhysicsSystem>();
}

// Returns null when there is no engine or no such service, which lets components leave during
// shutdown without an exception.
PhysicsSystem* PhysicsSystem::Find() {
    Engine* engine = Engine::Current();
    if (engine != nullptr && engine == g_currentEngine) return g_current;
    return engine != nullptr ? engine->FindService<PhysicsSystem>() : nullptr;
}

// Colliders of one mesh share a single copy of its data, found by the mesh's address. The cache
// holds no ownership: the data lives as long as its users do. A new mesh version gets a fresh
// copy, while current holders keep the old one.
std::shared_ptr<const MeshShapeData> PhysicsSystem::MeshData(const Mesh& mesh) {
    MeshEntry& entry = _meshes[&mesh];
    if (auto data = entry.data.lock(); data && entry.version == mesh.Version()) return data;
    auto data = std::make_shared<MeshShapeData>();
    data->vertices = mesh.Vertices();
    data->uv = mesh.UV();
    data->indices = mesh.Indices();
    entry.version = mesh.Version();
    entry.data = data;
    // Drop entries whose data no collider holds any more.
    for (auto it = _meshes.begin(); it != _meshes.end();)
        it = it->second.data.expired() ? _meshes.erase(it) : std::next(it);
    _meshes[&mesh] = MeshEntry{mesh.Version(), data};
    return data;
}

// Links the record to the nearest body above it, but only if that body is in the world; otherwise
// the collider stands alone at its own world pose. On the body's own object the local pose stays
// the identity.
void PhysicsSystem::AttachToBody(Collider& c) {
    ColliderRec& rec = *c._rec;
    Rigidbody* body = c.GetComponentInParent<Rigidbody>();
    rec.body = (body != nullptr && body->_rec->inWorld) ? body->_rec.get() : nullptr;
    Pose pose = PoseOf(*c.GetTransform());
    rec.pose = pose;
    rec.localInBody = Pose{};
    if (rec.body != nullptr && body->GetGameObject() != c.GetGameObject())
        rec.localInBody = PoseInAncestor(*c.GetTransform(), *body->GetTransform());
}

// Serves for both the first entry and every rebuild. All settings are read again from the
// component, and the lists gain an entry only the first time.
void PhysicsSystem::AddCollider(Collider& c) {
    if (!c.IsActiveAndEnabled() || !c.HasWorldShape()) return;
    ColliderRec& rec = *c._rec;
    rec.desc = ShapeDesc{};
    c.DescribeShape(rec.desc);
    rec.scale = c.GetTransform()->LossyScale();
    rec.trigger = c._isTrigger;
    rec.layer = c.GetGameObject()->Layer();
    rec.friction = c._material.dynamicFriction;
    rec.bounciness = c._material.bounciness;
    if (rec.inWorld) _world.RemoveColliderKeepPairs(rec);  // before the body link changes
    AttachToBody(c);
    // Remembering the current matrix keeps the next sync from taking this placement for a move.
    c._syncedMatrix = c.GetTransform()->LocalToWorldMatrix();
    c._synced = true;
    _world.AddCollider(rec);
    if (std::find(_colliders.begin(), _colliders.end(), &c) == _colliders.end()) {
        _colliders.push_back(&c);
        Watch(*c.GetTransform()).colliders.push_back(&c);
    }
}

// The world is told first, even for a collider that was never listed here; the lists and the watch
// are cleared only for a listed one.
void PhysicsSystem::RemoveCollider(Collider& c) {
    _world.RemoveCollider(*c._rec);
    if (std::find(_colliders.begin(), _colliders.end(), &c) == _colliders.end()) return;
    Erase(_colliders, &c);
    // A transform destroyed before its collider has been forgotten already, so it is only looked up here.
    if (auto it = _watched.find(c.GetTransform()); it != _watched.end()) {
        Erase(it->second.colliders, &c);
        // Bodies and colliders on one transform share the watch, so it ends only when both lists
        // are empty.
        if (it->second.colliders.empty() && it->second.bodies.empty()) Unwatch(*it->first);
    }
}

// A body already in the world is taken out and added again with its current layer and pose. Its
// vehicle goes first, because it refers to the body's record.
void PhysicsSystem::AddBody(Rigidbody& b) {
    BodyRec& rec = *b._rec;
    DropVehicle(rec);
    if (rec.inWorld) _world.RemoveBody(rec);
    rec.layer = b.GetGameObject()->Layer();
    rec.pose = PoseOf(*b.GetTransform());
    // Recording the pose as written means the next sync finds no outside move to apply.
    b._writtenPosition = rec.pose.position;
    b._writtenRotation = rec.pose.rotation;
    b._hasWrittenPose = true;
    _world.AddBody(rec);
    if (std::find(_bodies.begin(), _bodies.end(), &b) == _bodies.end()) {
        _bodies.push_back(&b);
        Watch(*b.GetTransform()).bodies.push_back(&b);
    }
    _synced = false;  // the bodies and colliders linked anew are checked at the next pass
    // Colliders below that now have this as their nearest body move over to it.
    for (Collider* c : b.GetComponentsInChildren<Collider>()) {
        if (!c->_rec->inWorld) continue;
        // A collider under a nested body has that body as its nearest, and stays with it.
        if (c->GetComponentInParent<Rigidbody>() == &b) AddCollider(*c);
    }
}

// Takes the body out in a fixed order: joint constraints and the vehicle go while it is still in
// the world, then the body itself, then its colliders find a new place. A body that is not in the
// world only leaves the lists.
void PhysicsSystem::RemoveBody(Rigidbody& b) {
    if (std::find(_bodies.begin(), _bodies.end(), &b) != _bodies.end()) {
        if (auto it = _watched.find(b.GetTransform()); it != _watched.end()) {
            Erase(it->second.bodies, &b);
            if (it->second.colliders.empty() && it->second.bodies.empty()) Unwatch(*it->first);
        }
    }
    if (!b._rec->inWorld) {
        Erase(_bodies, &b);
        return;
    }
    // Every joint lets go, not just those on this object, since the body may also be the far end
    // of a joint elsewhere.
    _joints.ForEach([](Joint& j) { j.ReleaseConstraint(); });
    DropVehicle(*b._rec);
    // The attached records are copied because the loop at the end needs them after the body has
    // given them up.
    std::vector<ColliderRec*> attached = b._rec->colliders;
    attached.insert(attached.end(), b._rec->triggers.begin(), b._rec->triggers.end());
    _world.RemoveBody(*b._rec);
    Erase(_bodies, &b);
    _synced = false;
    // The world made the colliders static; an outer body may claim them instead.
    for (ColliderRec* rec : attached)
        if (rec->owner != nullptr && rec->inWorld) AddCollider(*rec->owner);
}

void PhysicsSystem::AddJoint(Joint& j) { _joints.Add(j); }
void PhysicsSystem::RemoveJoint(Joint& j) {
    j.ReleaseConstraint();
    _joints.Remove(j);
}
void PhysicsSystem::AddWheel(WheelCollider& w) { _wheels.Add(w); }

void PhysicsSystem::DropVehicle(const BodyRec& body) {
    std::erase_if(_vehicles, [&](const auto& v) { return &v->Body() == &body; });
}

// Gathers the wheels that have a simulated body, sorts them by body and hands each group to that
// body's vehicle. The stable sort keeps the wheels of one body in joining order.
void PhysicsSystem::PrepareVehicles(float dt) {
    _wheelsByBody.clear();
    _wheels.ForEach([this](WheelCollider& w) {
        Rigidbody* body = w.GetComponentInParent<Rigidbody>();
        if (body == nullptr || !body->_rec->inWorld || body->_rec->kinematic) {
            w._grounded = false;  // a wheel carries only a simulated body
            w._rpm = 0;
            return;
        }
        _wheelsByBody.emplace_back(body->_rec.get(), &w);
    });
    // Each body's wheels together, in the order they joined.
    std::stable_sort(_wheelsByBody.begin(), _wheelsByBody.end(),
                     [](const auto& a, const auto& b) { return std::less<>()(a.first, b.first); });
    // A vehicle goes when it is no longer current or when its body has no wheels left in this
    // step.
    std::erase_if(_vehicles, [this](const auto& v) {
        return !v->IsCurrent() || std::none_of(_wheelsByBody.begin(), _wheelsByBody.end(),
                                               [&](const auto& e) { return e.first == &v->Body(); });
    });
    // The inner loop moves i past one whole group, so bodies A, A, B give two rounds that start at
    // 0 and 2.
    for (std::size_t i = 0; i < _wheelsByBody.size();) {
        BodyRec* body = _wheelsByBody[i].first;
        _vehicleWheels.clear();
        for (; i < _wheelsByBody.size() && _wheelsByBody[i].first == body; ++i)
            _vehicleWheels.push_back(_wheelsByBody[i].second);
        auto it = std::find_if(_vehicles.begin(), _vehicles.end(), [&](const auto& v) { return &v->Body() == body; });
        // Vehicles are kept from step to step, and one is made only for a body that has none yet.
        if (it == _vehicles.end()) it = _vehicles.insert(_vehicles.end(), std::make_unique<RaycastVehicle>(_world, *body));
        (*it)->Prepare(_vehicleWheels, dt);
    }
}
void PhysicsSystem::RemoveWheel(WheelCollider& w) { _wheels.Remove(w); }

// The first component on a transform installs the watcher, and later ones share the same entry.
PhysicsSystem::Watched& PhysicsSystem::Watch(Transform& t) {
    auto [it, fresh] = _watched.try_emplace(&t);
    if (fresh) t.SetWatcher(this);
    return it->second;
}

void PhysicsSystem::Unwatch(Transform& t) {
    t.SetWatcher(nullptr);
    Forget(t);
}

// The pending change goes too, or the next sync would follow a pointer to a destroyed transform.
void PhysicsSystem::Forget(Transform& t) {
    _watched.erase(&t);
    Erase(_changed, &t);
}

// Only takes a note: several changes before a query or step are then compared in one pass.
void PhysicsSystem::OnTransformChanged(Transform& t) { _changed.push_back(&t); }

void PhysicsSystem::OnTransformDestroyed(Transform& t) { Forget(t); }

// A changed matrix is only a hint. The pose is then compared with the last one written, so the
// simulation's own result, or a change of scale alone, does not set the body's pose again.
void PhysicsSystem::SyncBody(Rigidbody& b) {
    BodyRec& rec = *b._rec;
    const Matrix4x4& m = b.GetTransform()->LocalToWorldMatrix();
    bool moved = !b._synced || !SameMatrix(m, b._syncedMatrix);
    b._syncedMatrix = m;
    b._synced = true;
    // This comes before the early return because a new layer leaves the matrix unchanged.
    if (rec.layer != b.GetGameObject()->Layer()) {
        rec.layer = b.GetGameObject()->Layer();
        _world.ApplyBodySettings(rec);
    }
    if (!moved) return;
    Pose now = PoseOf(*b.GetTransform());
    if (!Near(now.position, b._writtenPosition) || !Near(now.rotation, b._writtenRotation)) {
        _world.SetBodyPose(rec, now);
        b._writtenPosition = now.position;
        b._writtenRotation = now.rotation;
    }
}

// Returns true when the collider must be added again. A plain move of a collider without a body is
// applied here at once.
bool PhysicsSystem::SyncCollider(Collider& c) {
    ColliderRec& rec = *c._rec;
    const Transform& t = *c.GetTransform();
    const Matrix4x4& m = t.LocalToWorldMatrix();
    bool moved = !c._synced || !SameMatrix(m, c._syncedMatrix);
    c._syncedMatrix = m;
    c._synced = true;
    if (!moved && rec.layer == c.GetGameObject()->Layer()) return false;
    // A new pose cannot express a different layer or scale, so both need a full rebuild.
    bool rebuild = rec.layer != c.GetGameObject()->Layer() || !Near(rec.scale, t.LossyScale());
    if (rec.body == nullptr) {
        Pose now = PoseOf(t);
        if (!rebuild && (!Near(now.position, rec.pose.position) || !Near(now.rotation, rec.pose.rotation)))
            _world.SetColliderPose(rec, now);
    } else if (rec.body->owner->GetGameObject() != c.GetGameObject()) {
        // When the body carries its child along, the child's world matrix changes but this
        // relative pose does not, so a moving body causes no rebuilds.
        Pose local = PoseInAncestor(t, *rec.body->owner->GetTransform());
        if (!Near(local.position, rec.localInBody.position) || !Near(local.rotation, rec.localInBody.rotation))
            rebuild = true;
    }
    return rebuild;
}

void PhysicsSystem::SyncTransforms() {
    // Queries call this every time: when no watched transform changed since the last pass there is nothing to
    // compare, so a query costs what it touches rather than the number of colliders.
    if (_synced && _changed.empty()) return;
    // Rebuilds are collected and run at the end, once all bodies and colliders have been compared.
    _rebuild.clear();
    if (!_synced) {
        // Bodies came or went: every record is checked once.
        for (Transform* t : _changed) t->ClearWatchNote();
        _changed.clear();
        for (Rigidbody* b : _bodies) SyncBody(*b);
        for (Collider* c : _colliders)
            if (SyncCollider(*c)) _rebuild.push_back(c);
    } else {
        // Bodies first: a collider on a body is compared with the body's new pose.
        _syncing.swap(_changed);
        // The pending list was swapped out, so a change noted during this pass goes into the other
        // list and is kept for the next one.
        for (Transform* t : _syncing) t->ClearWatchNote();
        for (Transform* t : _syncing)
            if (auto it = _watched.find(t); it != _watched.end())
                for (Rigidbody* b : it->second.bodies) SyncBody(*b);
        for (Transform* t : _syncing)
            if (auto it = _watched.find(t); it != _watched.end())
                for (Collider* c : it->second.colliders)
                    if (SyncCollider(*c)) _rebuild.push_back(c);
        _syncing.clear();
    }
    _synced = true;
    for (Collider* c : _rebuild) AddCollider(*c);
    _rebuild.clear();
}

// The order matters: outside moves enter first, forces from joints and wheels are set before the
// step that uses them, and results are read only after it.
void PhysicsSystem::Simulate(float dt) {
    SyncTransforms();
    for (Rigidbody* b : _bodies) {
        BodyRec& rec = *b->_rec;
        if (!b->_movePosition && !b->_moveRotation) continue;
        // Starting from the present pose lets a request for position alone keep the rotation, and
        // the reverse.
        Pose target = _world.BodyPose(rec);
        if (b->_movePosition) target.position = *b->_movePosition;
        if (b->_moveRotation) target.rotation = *b->_moveRotation;
        if (rec.kinematic)
            _world.MoveKinematic(rec, target);
        else
            _world.SetBodyPose(rec, target);
        // A request counts for one step; left in place it would hold the body there on every later
        // step.
        b->_movePosition.reset();
        b->_moveRotation.reset();
    }
    _joints.ForEach([dt](Joint& j) { j.PhysicsUpdate(dt); });
    PrepareVehicles(dt);
    _world.Step(dt);
    for (auto& vehicle : _vehicles) vehicle->ReadBack(dt);
    for (Rigidbody* b : _bodies) {
        Pose p = _world.BodyPose(*b->_rec);
        // The comparison is with the last written pose, not the previous step. A drift of 4e-6 per
        // step therefore adds up and is written on the third step, at 1.2e-5. A resting body
        // leaves its transform untouched.
        if (Near(p.position, b->_writtenPosition) && Near(p.rotation, b->_writtenRotation)) continue;
        b->GetTransform()->SetPositionAndRotation(p.position, p.rotation);
        b->_writtenPosition = p.position;
        b->_writtenRotation = p.rotation;
    }
    // Breaking is judged after the step, when its effect on the joints is known.
    _joints.ForEach([](Joint& j) { j.CheckBroken(); });
}

namespace {

// One call to make for one side of a pair. The handles show whether a collider still exists when
// its turn comes. The collision is filled only for solid contacts, so a trigger delivery must not
// read it.
struct Delivery {
    Ref<Collider> self;
    Ref<Collider> other;
    PairEvent::Phase phase;
    bool trigger;
    Collision collision;
};

// The deliveries of a dispatch, kept with their contact lists from frame to frame. A dispatch started from inside a
// contact call (a nested step) uses a list of its own.
struct DeliveryPool {
    std::vector<Delivery> list;
    bool busy = false;
};

// Calls every behaviour on the receiver that was there at the start. The list is turned into
// handles first, because any call may destroy the components after it.
void Deliver(GameObject* receiver, Delivery& d) {
    ScratchVector<MonoBehaviour*> components;
    receiver->GetComponents(*components);
    ScratchVector<Ref<MonoBehaviour>> targets;
    for (MonoBehaviour* m : *components) targets->emplace_back(m);
    for (const Ref<MonoBehaviour>& ref : *targets) {
        MonoBehaviour* m = ref.Get();
        Collider* other = d.other.Get();
        // Checked again before each call, since the previous one may have destroyed either
        // collider or this component.
        if (m == nullptr || other == nullptr || !d.self) continue;
        // Contact calls reach disabled components too, but never objects switched off meanwhile.
        if (!receiver->ActiveInHierarchy()) return;
        const auto call = [&] {
            if (d.trigger) {
                if (d.phase == PairEvent::Phase::Enter)
                    m->OnTriggerEnter(*other);
                else if (d.phase == PairEvent::Phase::Stay)
                    m->OnTriggerStay(*other);
                else
                    m->OnTriggerExit(*other);
            } else {
                if (d.phase == PairEvent::Phase::Enter)
                    m->OnCollisionEnter(d.collision);
                else if (d.phase == PairEvent::Phase::Stay)
                    m->OnCollisionStay(d.collision);
                else
                    m->OnCollisionExit(d.collision);
            }
        };
        SafeCall(m, call, "unknown exception in a physics call");
    }
}

}  // namespace

// Works in two passes: the events are first copied into deliveries, two for each pair, and only
// then is game code called. A nested step can therefore replace the world's events without
// disturbing this dispatch.
void PhysicsSystem::Dispatch() {
    const std::vector<PairEvent>& events = _world.Events();
    if (events.empty()) return;
    // Everything is copied into handles first: a call may destroy or move any object.
    thread_local DeliveryPool pool;
    std::vector<Delivery> nested;
    const bool outermost = !pool.busy;
    std::vector<Delivery>& deliveries = outermost ? pool.list : nested;
    pool.busy = true;
    // The destructor frees the pool on every way out, exceptions included, and only for the
    // dispatch that took it.
    struct Release {
        DeliveryPool& pool;
        bool outermost;
        ~Release() {
            if (outermost) pool.busy = false;
        }
    } release{pool, outermost};
    // Counts the entries filled this time; those beyond it are left from earlier dispatches and
    // are not delivered.
    std::size_t used = 0;
    for (const PairEvent& e : events) {
        if (e.a->owner == nullptr || e.b->owner == nullptr) continue;
        for (int side = 0; side < 2; ++side) {
            Collider* self = side == 0 ? e.a->owner : e.b->owner;
            Collider* other = side == 0 ? e.b->owner : e.a->owner;
            // Vectors are stored as the first collider sees them: a normal of (0, 1, 0) reaches
            // the second as (0, -1, 0).
            float sign = side == 0 ? 1.0f : -1.0f;
            // Growing the list can move its entries, so the reference is taken only afterwards.
            if (used == deliveries.size()) deliveries.emplace_back();
            Delivery& d = deliveries[used++];
            d.self = self;
            d.other = other;
            d.phase = e.phase;
            d.trigger = e.trigger;
            d.collision.contacts.clear();
            if (!e.trigger) {
                Collision& c = d.collision;
                c.collider = other;
                c.gameObject = other->GetGameObject();
                c.rigidbody = other->AttachedRigidbody();
                c.transform = c.rigidbody != nullptr ? c.rigidbody->GetTransform() : other->GetTransform();
                c.relativeVelocity = e.relativeVelocity * sign;
                c.impulse = e.impulse * sign;
                for (const ContactRec& k : e.contacts)
                    c.contacts.push_back({k.point, k.normal * sign, self, other, k.separation});
            }
        }
    }
    for (std::size_t i = 0; i < used; ++i) {
        Delivery& d = deliveries[i];
        Collider* self = d.self.Get();
        // An earlier delivery may have destroyed either collider, in which case this one is
        // dropped.
        if (self == nullptr || d.other.Get() == nullptr) continue;
        GameObject* object = self->GetGameObject();
        Rigidbody* body = self->AttachedRigidbody();
        // Held as a handle because the first delivery may destroy the body's object.
        Ref<GameObject> bodyObject = body != nullptr ? body->GetGameObject() : nullptr;
        Deliver(object, d);
        // When the collider sits on the body's own object, that object has already been told and
        // must not be called twice.
        if (GameObject* bo = bodyObject.Get(); bo != nullptr && bo != object && d.self) {
            // The body's own object hears about its children's contacts too; the record names the other side.
            Deliver(bo, d);
        }
    }
}

}  // namespace engine::detail
