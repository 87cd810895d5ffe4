/*
 * Declares the central state of an engine: objects, scenes, hook lists, delayed destroys, routines
 * and frame callbacks, with the entry points that change them. The unique_ptr vectors own objects
 * and scenes, while the hook lists, start queue and scene pointers are raw, so an entry has to
 * leave them before its target is freed. Destroyed objects wait in _graveyard until the frame
 * ends, which keeps such pointers readable in between. Scene loading and frame callbacks are
 * forwarded to helper members. Counters, flags and events carry no locking, so calls belong on one
 * thread.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Engine.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/detail/FrameCallbackRegistry.h"
#include "engine/core/detail/SceneLoader.h"
#include "engine/events/Event.h"
#include "engine/io/Log.h"
#include "engine/io/SafeCall.h"
#include "engine/routine/RoutineScheduler.h"

namespace engine {
class Component;
class GameObject;
class Transform;
}  // namespace engine

namespace engine::detail {

/// Everything one engine owns and the life-cycle rules over it. Internal: game code uses the public classes.
class World {
public:
    explicit World(Engine& engine);
    // Has to stay out of line: _objects holds unique_ptrs to GameObject, which is only
    // forward-declared here, and deleting one needs the complete type.
    ~World();

    /// World of the current engine; throws std::runtime_error when there is none.
    static World& Require();
    /// World of the current engine, or nullptr.
    static World* Find();

    // --- objects ---
    GameObject* CreateGameObject(std::string name, Transform* parent, Scene* scene);
    void OnComponentAdded(Component* component);
    void SetActive(GameObject* object, bool active);
    void SetBehaviourEnabled(Component* component, bool enabled);
    /// Recomputes ActiveInHierarchy below root and runs the transitions.
    void RefreshActiveState(GameObject* root);
    void DestroyDeferred(Object* object, float delaySeconds);
    void DestroyNow(Object* object);
    void MoveToScene(GameObject* root, Scene* scene);
    void DontDestroyOnLoad(Object* object);
    void NotifyChildrenChanged(Transform* parent);
    void NotifyParentChanged(Transform* moved);
    GameObject* Instantiate(const GameObject* original, Transform* parent, bool worldPositionStays,
                            const Vector3* position, const Quaternion* rotation);
    // Returns the live vector, not a copy. An insertion during a loop over it can reallocate and
    // invalidate iterators, so loops that may create objects need indices or a copy.
    const std::vector<std::unique_ptr<GameObject>>& Objects() const { return _objects; }

    // --- construction scopes ---
    void BeginConstruction() { ++_constructionDepth; }
    // Closes one BeginConstruction. Scopes nest by count: two Begin calls take the depth from 0 to
    // 2, so both need their own end.
    void EndConstruction();

    // --- scenes ---
    Scene* ActiveScene() const { return _active; }
    Scene* PersistentScene() const { return _persistent; }
    Scene* TemplateScene() const { return _templates; }
    bool LoadScene(const std::string& name, LoadSceneMode mode) { return _sceneLoader.Load(name, mode); }
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
        return _sceneLoader.LoadAsync(name, mode);
    }
    bool UnloadScene(Scene* scene);
    bool SetActiveScene(Scene* scene);
    // The result is a separate vector, so a caller may load or unload scenes while looping over
    // it, but the pointers in it don't keep a scene alive.
    std::vector<Scene*> LoadedScenes() const;  // load order, without the persistent and template scenes
    Event<Scene*, Scene*> activeSceneChanged;
    Event<Scene*, LoadSceneMode> sceneLoaded;
    Event<Scene*> sceneUnloaded;

    // --- frame ---
    void RunFrame(float dt);
    // The returned id is what RemoveFrameCallback takes; a caller that drops it can't remove the
    // callback through this class.
    FrameCallbackId AddFrameCallback(FramePhase framePhase, std::function<void()> callback, int order) {
        return _frameCallbacks.Add(framePhase, std::move(callback), order);
    }
    void RemoveFrameCallback(FrameCallbackId id) { _frameCallbacks.Remove(id); }
    void RequestQuit();
    bool QuitRequested() const { return _quitRequested; }
    void BroadcastFocus(bool hasFocus);
    void BroadcastPause(bool paused);
    int maxPhysicsSteps = 16;
    bool inFrame = false;
    FramePhase phase = FramePhase::FrameStart;

    RoutineScheduler& Routines() { return _routines; }
    void Teardown();

private:
    friend class SceneLoader;

    struct PendingDestroy {
        Ref<Object> object;
        double due = 0.0;  // scaled time; -1 for the end of the current frame
    };
    struct HookList {
        // For example (-5, 9) stands before (0, 2), which stands before (0, 7): the sequence only
        // decides between equal execution orders.
        std::vector<MonoBehaviour*> entries;  // sorted by (execution order, sequence)
        std::vector<MonoBehaviour*> pending;
    };

    static void CollectTree(GameObject* root, std::vector<GameObject*>& out);
    static bool ByExecutionOrder(const Component* a, const Component* b);
    void CreateComponent(Component* component);
    void NoteConstructed(GameObject* object);
    void DestroyGameObject(GameObject* object);
    void DisableForDestroy(GameObject* object, std::vector<Component*>& dying);
    void DestroyComponent(Component* component);
    // Only declared here, like Dispatch below, so both can be instantiated only where their
    // definitions are visible.
    template <class Fn>
    void Broadcast(Fn call);
    void SetLive(Component* component, bool live);
    void StartPending();
    void MergeHookLists();
    template <class Fn>
    void Dispatch(HookKind hook, Fn call);
    // Sets phase first, so a callback that reads it sees the phase it runs in. The value isn't
    // restored afterwards and stays until the next assignment.
    void RunCallbacks(FramePhase which) {
        phase = which;
        _frameCallbacks.Run(which);
    }
    void RunPhysicsSteps();
    void RunDestroys();
    void Purge();
    void DispatchQuit();
    void DestroyAllIn(Scene* scene);
    void StopRoutinesOf(GameObject* object);
    Scene* NewScene(const std::string& name, int buildIndex);

    // Members are destroyed in reverse order: scenes go first, then _graveyard, then _objects, and
    // _routines last. An object destructor running that late can still reach _routines, but no
    // longer a scene or the frame callbacks.
    RoutineScheduler _routines;
    std::vector<std::unique_ptr<GameObject>> _objects;  // every scene object, in creation order
    std::vector<std::unique_ptr<Object>> _graveyard;    // destroyed, released at the end of the frame
    std::vector<std::unique_ptr<Scene>> _scenes;
    // This pointer and the three below own nothing; erasing a scene from _scenes leaves any of
    // them that named it dangling.
    Scene* _active = nullptr;
    Scene* _persistent = nullptr;
    Scene* _templates = nullptr;
    Scene* _creationTarget = nullptr;  // scene being built
    int _nextSceneHandle = 1;
    // A HookKind value of kHookCount or more would index past the end.
    HookList _hooks[kHookCount];  // indexed by HookKind
    std::vector<Component*> _startQueue;
    std::vector<GameObject*> _constructed;
    int _constructionDepth = 0;
    std::vector<PendingDestroy> _pendingDestroys;
    bool _objectsDestroyed = false;  // something awaits Purge
    FrameCallbackRegistry _frameCallbacks;
    // Receives the World while it is still being constructed; the members declared below have no
    // values yet, so the SceneLoader constructor must not read them.
    SceneLoader _sceneLoader{*this};
    std::uint64_t _componentSequence = 0;
    bool _quitRequested = false;
    bool _quitDispatched = false;
    bool _tearingDown = false;
};

/// The installed scene builder (empty when none).
const std::function<bool(Scene&, const std::string&, std::string&)>& InstalledSceneBuilder();

}  // namespace engine::detail
