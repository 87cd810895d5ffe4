#include "engine/core/detail/World.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Transform.h"
#include "engine/core/detail/TimeState.h"
#include "engine/io/WebRequest.h"

namespace engine::detail {

bool World::ByExecutionOrder(const Component* a, const Component* b) { return a->_executionOrder < b->_executionOrder; }

// Pre-order list of an object and its descendants.
void World::CollectTree(GameObject* root, std::vector<GameObject*>& out) {
    out.push_back(root);
    for (Transform* child : root->GetTransform()->_children) CollectTree(child->GetGameObject(), out);
}

World::World(Engine&) {
    _persistent = NewScene("DontDestroyOnLoad", -1);
    _persistent->_loaded = true;
    _templates = NewScene("Templates", -1);
    _templates->_loaded = true;
    _templates->_isTemplateStore = true;
    _active = NewScene("Untitled", -1);
    _active->_loaded = true;
}

World::~World() = default;

World* World::Find() {
    Engine* engine = Engine::Current();
    return engine ? &engine->GetWorld() : nullptr;
}

World& World::Require() {
    World* world = Find();
    if (!world) throw std::runtime_error("no engine is running; create an engine::Engine first");
    return *world;
}

Scene* World::NewScene(const std::string& name, int buildIndex) {
    _scenes.push_back(std::unique_ptr<Scene>(new Scene(name, buildIndex, _nextSceneHandle++)));
    return _scenes.back().get();
}

std::vector<Scene*> World::LoadedScenes() const {
    std::vector<Scene*> out;
    for (const auto& s : _scenes) {
        if (s->_loaded && s.get() != _persistent && s.get() != _templates) out.push_back(s.get());
    }
    return out;
}

// ---------------------------------------------------------------------------------------------------------------
// Objects and life cycle

GameObject* World::CreateGameObject(std::string name, Transform* parent, Scene* scene) {
    if (parent && parent->IsDestroyed()) parent = nullptr;
    std::unique_ptr<GameObject> owned(new GameObject(std::move(name)));
    GameObject* object = owned.get();
    Scene* target =
            parent ? parent->GetGameObject()->_scene : (scene ? scene : (_creationTarget ? _creationTarget : _active));
    object->_scene = target;
    _objects.push_back(std::move(owned));
    if (parent) {
        object->_activeInHierarchy = object->_activeSelf && parent->GetGameObject()->_activeInHierarchy;
    } else {
        object->_activeInHierarchy = object->_activeSelf && !target->_isTemplateStore;
        target->_roots.push_back(object);
    }
    auto transform = std::make_unique<Transform>();
    Transform* t = transform.get();
    object->AddComponentInternal(std::move(transform), 0, 0);
    object->_transform = t;
    if (parent) {
        t->_parent = parent;
        parent->_children.push_back(t);
        NotifyChildrenChanged(parent);
    }
    return object;
}

void World::NoteConstructed(GameObject* object) {
    if (_constructed.empty() || _constructed.back() != object) _constructed.push_back(object);
}

void World::OnComponentAdded(Component* component) {
    component->_sequence = ++_componentSequence;
    GameObject* object = component->_gameObject;
    if (!object->_activeInHierarchy) return;  // created at the object's first activation
    if (_constructionDepth > 0) {
        NoteConstructed(object);
        return;
    }
    CreateComponent(component);
}

void World::CreateComponent(Component* c) {
    if (!c->_created) {
        c->_created = true;
        SafeCall(c, [c] { c->OnCreated(); });
    }
    if (c->IsDestroyed() || c->_destroying || !c->_gameObject->_activeInHierarchy) return;
    if (c->_enabled && !c->_live) SetLive(c, true);
}

void World::SetLive(Component* c, bool live) {
    c->_live = live;
    if (live) {
        if (!c->_started && !c->_startQueued) {
            c->_startQueued = true;
            _startQueue.push_back(c);
        }
        SafeCall(c, [c] { c->OnEnabled(); });
    } else {
        SafeCall(c, [c] { c->OnDisabled(); });
    }
}

void World::SetBehaviourEnabled(Component* c, bool enabled) {
    if (c->_enabled == enabled) return;
    c->_enabled = enabled;
    GameObject* object = c->_gameObject;
    if (!object || c->IsDestroyed() || c->_destroying || !c->_created || !object->_activeInHierarchy) return;
    if (enabled && !c->_live) {
        SetLive(c, true);
    } else if (!enabled && c->_live) {
        SetLive(c, false);
    }
}

void World::SetActive(GameObject* object, bool active) {
    if (object->_activeSelf == active) return;
    object->_activeSelf = active;
    if (!object->IsDestroyed()) RefreshActiveState(object);
}

void World::RefreshActiveState(GameObject* root) {
    auto parentActive = [](const GameObject* o) {
        const Transform* p = o->_transform->_parent;
        return p ? p->GetGameObject()->_activeInHierarchy : !o->_scene->_isTemplateStore;
    };
    const bool nowActive = root->_activeSelf && parentActive(root);
    if (nowActive == root->_activeInHierarchy) return;

    // Flip every flag first so hooks see a consistent hierarchy, then run the transitions parent first.
    std::vector<GameObject*> changed;
    auto visit = [&](auto& self, GameObject* o, bool parentNow) -> void {
        const bool state = o->_activeSelf && parentNow;
        if (state == o->_activeInHierarchy) return;  // its subtree does not change either
        o->_activeInHierarchy = state;
        changed.push_back(o);
        for (Transform* child : o->_transform->_children) self(self, child->GetGameObject(), state);
    };
    visit(visit, root, parentActive(root));

    if (nowActive) {
        if (_constructionDepth > 0) {
            for (GameObject* o : changed) NoteConstructed(o);
            return;
        }
        for (GameObject* o : changed) {
            for (std::size_t i = 0; i < o->_components.size(); ++i) {
                if (!o->_activeInHierarchy || o->IsDestroyed()) break;
                Component* c = o->_components[i].get();
                if (!c->IsDestroyed() && !c->_destroying) CreateComponent(c);
            }
        }
    } else {
        for (GameObject* o : changed) {
            for (std::size_t i = 0; i < o->_components.size(); ++i) {
                if (o->_activeInHierarchy) break;
                Component* c = o->_components[i].get();
                if (c->_live) SetLive(c, false);
            }
            if (!o->_activeInHierarchy) StopRoutinesOf(o);
        }
    }
}

void World::StopRoutinesOf(GameObject* object) {
    for (std::size_t i = 0; i < object->_components.size(); ++i) {
        Component* c = object->_components[i].get();
        if (c->_isMonoBehaviour) _routines.StopAll(static_cast<MonoBehaviour*>(c));
    }
}

void World::EndConstruction() {
    if (_constructionDepth == 0 || --_constructionDepth > 0) return;
    std::vector<GameObject*> objects = std::move(_constructed);
    _constructed.clear();
    std::vector<Component*> pending;
    for (GameObject* o : objects) {
        if (o->IsDestroyed() || !o->_activeInHierarchy) continue;
        for (const auto& c : o->_components) {
            if (!c->IsDestroyed() && !c->_created) pending.push_back(c.get());
        }
    }
    std::stable_sort(pending.begin(), pending.end(), ByExecutionOrder);
    for (Component* c : pending) {
        if (c->IsDestroyed() || c->_destroying || c->_created || !c->_gameObject->_activeInHierarchy) continue;
        CreateComponent(c);
    }
}

void World::DestroyDeferred(Object* object, float delaySeconds) {
    if (!object || object->IsDestroyed()) return;
    const double due = delaySeconds > 0.0f ? TimeState::Get().time + delaySeconds : -1.0;
    _pendingDestroys.push_back({Ref<Object>(object), due});
}

void World::DestroyNow(Object* object) {
    if (!object || object->IsDestroyed()) return;
    if (auto* g = dynamic_cast<GameObject*>(object)) {
        DestroyGameObject(g);
    } else if (auto* c = dynamic_cast<Component*>(object)) {
        if (dynamic_cast<Transform*>(c)) {
            Log::Error("A Transform cannot be destroyed on its own; destroy its GameObject instead", c);
            return;
        }
        DestroyComponent(c);
    } else {
        object->MarkDestroyed();
        SafeCall(object, [object] { object->OnObjectDestroyed(); });
    }
}

void World::DestroyComponent(Component* c) {
    if (c->_destroying) return;
    c->_destroying = true;
    if (c->_live) SetLive(c, false);
    if (c->_created) SafeCall(c, [c] { c->OnDestroyed(); });
    if (c->_isMonoBehaviour) _routines.StopAll(static_cast<MonoBehaviour*>(c));
    c->MarkDestroyed();
    _objectsDestroyed = true;
}

void World::DisableForDestroy(GameObject* object, std::vector<Component*>& dying) {
    for (std::size_t i = 0; i < object->_components.size(); ++i) {
        Component* c = object->_components[i].get();
        if (c->IsDestroyed() || c->_destroying) continue;
        c->_destroying = true;
        dying.push_back(c);
        if (c->_live) SetLive(c, false);
    }
}

void World::DestroyGameObject(GameObject* root) {
    if (root->_destroying) return;
    std::vector<GameObject*> tree;
    CollectTree(root, tree);
    // Every OnDisabled of the tree runs before any OnDestroyed, so a hook that lets go of a sibling or a child
    // still finds it alive. Hooks may parent new objects under the dying tree or add components to it; those go
    // with it, so both passes repeat until nothing new appears.
    std::vector<Component*> dying;  // disabled, in tree order
    std::size_t destroyed = 0;      // dying[0, destroyed) had their OnDestroyed
    for (;;) {
        for (bool grew = true; grew;) {
            const std::size_t objects = tree.size();
            const std::size_t components = dying.size();
            for (GameObject* o : tree) o->_destroying = true;
            for (std::size_t k = 0; k < tree.size(); ++k) DisableForDestroy(tree[k], dying);
            std::vector<GameObject*> now;
            CollectTree(root, now);
            for (GameObject* o : now) {
                if (!o->_destroying) tree.push_back(o);
            }
            grew = tree.size() != objects || dying.size() != components;
        }
        if (destroyed == dying.size()) break;
        const std::size_t end = dying.size();
        for (; destroyed < end; ++destroyed) {
            Component* c = dying[destroyed];
            if (c->_created) SafeCall(c, [c] { c->OnDestroyed(); });
        }
    }
    // Unlink only now, so the hooks above still saw their parents. Links inside the tree go with it; links to
    // live objects (the root's parent, or one a hook moved a child under) are cut so nothing points at freed memory.
    std::vector<Transform*> survivingParents;
    for (GameObject* o : tree) {
        Transform* parent = o->_transform->_parent;
        if (!parent) {
            std::erase(o->_scene->_roots, o);
        } else if (!parent->GetGameObject()->_destroying) {
            std::erase(parent->_children, o->_transform);
            o->_transform->_parent = nullptr;
            survivingParents.push_back(parent);
        }
    }
    for (GameObject* o : tree) {
        for (const auto& c : o->_components) {
            if (c->_isMonoBehaviour) _routines.StopAll(static_cast<MonoBehaviour*>(c.get()));
            c->MarkDestroyed();
        }
        o->MarkDestroyed();
    }
    _objectsDestroyed = true;
    for (Transform* parent : survivingParents) {
        if (!parent->IsDestroyed()) NotifyChildrenChanged(parent);
    }
}

void World::MoveToScene(GameObject* root, Scene* scene) {
    if (root->_scene == scene) return;
    if (!root->_transform->_parent) {
        std::erase(root->_scene->_roots, root);
        scene->_roots.push_back(root);
    }
    std::vector<GameObject*> tree;
    CollectTree(root, tree);
    for (GameObject* o : tree) o->_scene = scene;
    RefreshActiveState(root);
}

void World::DontDestroyOnLoad(Object* object) {
    GameObject* g = dynamic_cast<GameObject*>(object);
    if (!g) {
        if (auto* c = dynamic_cast<Component*>(object)) g = c->GetGameObject();
    }
    if (!g || g->IsDestroyed()) return;
    if (g->_transform->_parent) {
        Log::Warning("DontDestroyOnLoad only works for root GameObjects or components on root GameObjects", g);
        return;
    }
    if (g->_scene == _templates) return;
    MoveToScene(g, _persistent);
}

void World::NotifyChildrenChanged(Transform* parent) {
    GameObject* g = parent->GetGameObject();
    if (!g || g->_destroying || !g->_activeInHierarchy) return;
    for (std::size_t i = 0; i < g->_components.size(); ++i) {
        Component* c = g->_components[i].get();
        if (c->_isMonoBehaviour && c->_live) {
            auto* m = static_cast<MonoBehaviour*>(c);
            SafeCall(m, [m] { m->OnTransformChildrenChanged(); });
        }
    }
}

void World::NotifyParentChanged(Transform* moved) {
    std::vector<GameObject*> tree;
    CollectTree(moved->GetGameObject(), tree);
    for (GameObject* o : tree) {
        for (std::size_t i = 0; i < o->_components.size(); ++i) {
            Component* c = o->_components[i].get();
            if (c->_isMonoBehaviour && c->_live) {
                auto* m = static_cast<MonoBehaviour*>(c);
                SafeCall(m, [m] { m->OnTransformParentChanged(); });
            }
        }
    }
}

namespace {
InstantiateHook& StoredInstantiateHook() {
    static InstantiateHook hook;
    return hook;
}
}  // namespace

void SetInstantiateHook(InstantiateHook hook) { StoredInstantiateHook() = std::move(hook); }
bool HasInstantiateHook() { return static_cast<bool>(StoredInstantiateHook()); }

GameObject* World::Instantiate(const GameObject* original, Transform* parent, bool worldPositionStays,
                               const Vector3* position, const Quaternion* rotation) {
    if (!original || original->IsDestroyed())
        throw std::invalid_argument("Instantiate: the original is null or destroyed");
    const InstantiateHook& hook = StoredInstantiateHook();
    if (!hook) {
        throw std::runtime_error(
                "Instantiate: no copy hook is installed; the content registry installs it "
                "(engine::detail::SetInstantiateHook)");
    }
    if (parent && parent->IsDestroyed()) parent = nullptr;
    const bool keepWorld = worldPositionStays && parent && !position;
    BeginConstruction();
    GameObject* copy = nullptr;
    try {
        copy = hook(*original, keepWorld ? nullptr : parent);
        if (!copy) throw std::runtime_error("Instantiate: the copy hook returned no object");
        copy->SetName(original->Name() + "(Clone)");
        Transform* t = copy->GetTransform();
        if (position) {
            t->SetPositionAndRotation(*position, rotation ? *rotation : Quaternion::Identity());
        } else if (keepWorld) {
            const Transform* source = original->GetTransform();
            t->SetPositionAndRotation(source->Position(), source->Rotation());
            t->SetLocalScale(source->LossyScale());
            t->SetParent(parent, true);
        }
    } catch (...) {
        EndConstruction();
        throw;
    }
    EndConstruction();
    return copy;
}

// ---------------------------------------------------------------------------------------------------------------
// Frame loop

template <class Fn>
void World::Dispatch(HookKind hook, Fn call) {
    const std::vector<MonoBehaviour*>& list = _hooks[static_cast<int>(hook)].entries;
    const std::size_t count = list.size();  // the list only changes at frame start and at the end of the frame
    for (std::size_t i = 0; i < count; ++i) {
        MonoBehaviour* m = list[i];
        if (m->_live) SafeCall(m, [&] { call(m); });
    }
}

void World::StartPending() {
    if (!_startQueue.empty()) {
        std::vector<Component*> queue = std::move(_startQueue);
        _startQueue.clear();
        std::stable_sort(queue.begin(), queue.end(), ByExecutionOrder);
        for (Component* c : queue) {
            c->_startQueued = false;
            if (c->IsDestroyed() || c->_started || !c->_live) continue;
            c->_started = true;
            SafeCall(c, [c] { c->OnStarted(); });
            if (c->_isMonoBehaviour && c->_hookMask != 0) {
                auto* m = static_cast<MonoBehaviour*>(c);
                for (int h = 0; h < kHookCount; ++h) {
                    if (c->_hookMask & HookBitOf(static_cast<HookKind>(h))) _hooks[h].pending.push_back(m);
                }
            }
        }
    }
    MergeHookLists();
}

void World::MergeHookLists() {
    auto before = [](const MonoBehaviour* a, const MonoBehaviour* b) {
        if (a->_executionOrder != b->_executionOrder) return a->_executionOrder < b->_executionOrder;
        return a->_sequence < b->_sequence;
    };
    for (HookList& list : _hooks) {
        if (list.pending.empty()) continue;
        std::sort(list.pending.begin(), list.pending.end(), before);
        const auto middle = static_cast<std::ptrdiff_t>(list.entries.size());
        list.entries.insert(list.entries.end(), list.pending.begin(), list.pending.end());
        std::inplace_merge(list.entries.begin(), list.entries.begin() + middle, list.entries.end(), before);
        list.pending.clear();
    }
}

void World::RunPhysicsSteps() {
    TimeState& t = TimeState::Get();
    int steps = 0;
    while (t.fixedTime + t.fixedDeltaTime <= t.time + kTimeSlack) {
        if (steps >= maxPhysicsSteps) {
            t.fixedTime = t.time;  // too far behind: drop the rest rather than spiral
            break;
        }
        ++steps;
        t.fixedTime += t.fixedDeltaTime;
        t.inPhysicsStep = true;
        RunCallbacks(FramePhase::BeforePhysicsStep);
        Dispatch(HookKind::PhysicsStep, [](MonoBehaviour* m) { m->OnPhysicsStep(); });
        RunCallbacks(FramePhase::PhysicsStep);
        RunCallbacks(FramePhase::AfterPhysicsStep);
        _routines.ResumePhysicsStep();
        t.inPhysicsStep = false;
    }
}

void World::RunFrame(float dt) {
    TimeState& t = TimeState::Get();
    inFrame = true;
    if (!(dt > 0.0f)) dt = 0.0f;  // also catches NaN
    ++t.frameCount;
    t.unscaledDeltaTime = dt;
    t.unscaledTime += dt;
    t.deltaTime = std::min(dt, t.maximumDeltaTime) * t.timeScale;
    t.time += t.deltaTime;
    if (t.clock) t.lastClock = t.clock->MonotonicSeconds();
    _routines.SetFrameTime({t.frameCount, t.time, t.unscaledTime});

    phase = FramePhase::FrameStart;
    SafeCall(nullptr, [] { WebRequest::PumpCompleted(); });
    RunCallbacks(FramePhase::FrameStart);
    _sceneLoader.ActivatePending();
    StartPending();
    RunPhysicsSteps();
    phase = FramePhase::AfterUpdate;
    Dispatch(HookKind::Frame, [](MonoBehaviour* m) { m->OnFrame(); });
    _routines.ResumeFrame();
    RunCallbacks(FramePhase::AfterUpdate);
    RunCallbacks(FramePhase::Tweens);
    phase = FramePhase::AfterLateUpdate;
    Dispatch(HookKind::LateFrame, [](MonoBehaviour* m) { m->OnLateFrame(); });
    RunCallbacks(FramePhase::AfterLateUpdate);
    phase = FramePhase::Render;
    Dispatch(HookKind::BeforeRender, [](MonoBehaviour* m) { m->OnBeforeRender(); });
    RunCallbacks(FramePhase::Render);
    RunCallbacks(FramePhase::BeforeImmediateGui);
    Dispatch(HookKind::ImmediateGui, [](MonoBehaviour* m) { m->OnImmediateGui(); });
    RunCallbacks(FramePhase::AfterImmediateGui);
    phase = FramePhase::EndOfFrame;
    _routines.ResumeEndOfFrame();
    RunCallbacks(FramePhase::EndOfFrame);
    if (_quitRequested && !_quitDispatched) DispatchQuit();
    RunDestroys();
    Purge();
    inFrame = false;
}

void World::RunDestroys() {
    const double now = TimeState::Get().time;
    // Destroys issued by OnDestroyed calls run in the same phase; the pass limit stops a runaway chain.
    for (int pass = 0; pass < 64 && !_pendingDestroys.empty(); ++pass) {
        std::vector<PendingDestroy> due;
        std::vector<PendingDestroy> later;
        for (const auto& d : _pendingDestroys) {
            (d.due < 0.0 || d.due <= now + kTimeSlack ? due : later).push_back(d);
        }
        _pendingDestroys = std::move(later);
        if (due.empty()) break;
        for (auto& d : due) {
            if (Object* o = d.object.LiveObject()) DestroyNow(o);
        }
    }
}

void World::Purge() {
    _routines.Compact();
    if (!_objectsDestroyed) return;
    _objectsDestroyed = false;
    auto dead = [](const MonoBehaviour* m) { return m->IsDestroyed(); };
    for (HookList& list : _hooks) {
        std::erase_if(list.entries, dead);
        std::erase_if(list.pending, dead);
    }
    std::erase_if(_startQueue, [](const Component* c) { return c->IsDestroyed(); });
    std::erase_if(_constructed, [](const GameObject* o) { return o->IsDestroyed(); });
    std::vector<std::unique_ptr<Object>> graveyard;
    for (auto& owned : _objects) {
        GameObject* o = owned.get();
        if (o->IsDestroyed()) {
            graveyard.push_back(std::move(owned));
            continue;
        }
        auto& components = o->_components;
        for (auto& c : components) {
            if (c->IsDestroyed()) graveyard.push_back(std::move(c));
        }
        std::erase(components, nullptr);
    }
    std::erase(_objects, nullptr);
    graveyard.clear();  // destructors may create or destroy objects; the lists above are already consistent
}

// ---------------------------------------------------------------------------------------------------------------
// Scenes

void World::DestroyAllIn(Scene* scene) {
    for (int pass = 0; pass < 16 && !scene->_roots.empty(); ++pass) {
        std::vector<GameObject*> roots = scene->_roots;
        for (GameObject* root : roots) DestroyNow(root);
    }
}

bool World::UnloadScene(Scene* scene) {
    if (!scene || !scene->_loaded || scene == _persistent || scene == _templates) return false;
    std::vector<Scene*> loaded = LoadedScenes();
    if (loaded.size() <= 1) {
        Log::Warning("Unloading the last loaded scene is not supported; load another scene instead");
        return false;
    }
    DestroyAllIn(scene);
    scene->_loaded = false;
    if (scene == _active) {
        Scene* next = nullptr;
        for (Scene* s : loaded) {
            if (s != scene) {
                next = s;
                break;
            }
        }
        _active = next;
        SafeCall(nullptr, [&] { activeSceneChanged.Invoke(scene, next); });
    }
    SafeCall(nullptr, [&] { sceneUnloaded.Invoke(scene); });
    return true;
}

bool World::SetActiveScene(Scene* scene) {
    if (!scene || !scene->_loaded || scene == _persistent || scene == _templates) return false;
    if (scene == _active) return true;
    Scene* previous = _active;
    _active = scene;
    SafeCall(nullptr, [&] { activeSceneChanged.Invoke(previous, scene); });
    return true;
}

// ---------------------------------------------------------------------------------------------------------------
// Application events and teardown

template <class Fn>
void World::Broadcast(Fn call) {
    std::vector<Ref<MonoBehaviour>> targets;
    for (const auto& o : _objects) {
        if (o->IsDestroyed() || !o->_activeInHierarchy) continue;
        for (const auto& c : o->_components) {
            if (c->_isMonoBehaviour && c->_live) targets.emplace_back(static_cast<MonoBehaviour*>(c.get()));
        }
    }
    for (const auto& r : targets) {
        MonoBehaviour* m = r.Get();
        if (m && m->_live) SafeCall(m, [&] { call(m); });
    }
}

void World::RequestQuit() { _quitRequested = true; }

void World::DispatchQuit() {
    _quitDispatched = true;
    Broadcast([](MonoBehaviour* m) { m->OnApplicationQuit(); });
}

void World::BroadcastFocus(bool hasFocus) {
    Broadcast([hasFocus](MonoBehaviour* m) { m->OnApplicationFocus(hasFocus); });
}

void World::BroadcastPause(bool paused) {
    Broadcast([paused](MonoBehaviour* m) { m->OnApplicationPause(paused); });
}

void World::Teardown() {
    if (_tearingDown) return;
    _tearingDown = true;
    if (_quitRequested && !_quitDispatched) DispatchQuit();
    _pendingDestroys.clear();
    _sceneLoader.Clear();
    for (int pass = 0; pass < 8 && !_objects.empty(); ++pass) {
        std::vector<Scene*> order{_active};
        for (Scene* s : LoadedScenes()) {
            if (s != _active) order.push_back(s);
        }
        order.push_back(_persistent);
        order.push_back(_templates);
        for (Scene* s : order) {
            if (s) DestroyAllIn(s);
        }
        // Objects of unloaded scenes cannot exist, but a hook may have parked one anywhere; sweep the rest.
        for (std::size_t i = 0; i < _objects.size(); ++i) {
            GameObject* o = _objects[i].get();
            if (!o->IsDestroyed() && !o->_transform->_parent) DestroyNow(o);
        }
        _objectsDestroyed = true;
        Purge();
    }
    _routines.StopEverything();
    _objectsDestroyed = true;
    Purge();
}

}  // namespace engine::detail
