#pragma once

#include <utility>
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Collider;
}

namespace Voq {

class Grabbable;

/// Collider-to-grabbable table that keeps insertion order, so that ties between equally near candidates go to
/// the one that came first. Lookups are linear: a hand sees a handful of candidates at a time.
class GrabbableMap {
public:
    using Entry = std::pair<engine::Ref<engine::Collider>, engine::Ref<Grabbable>>;

    explicit GrabbableMap(std::size_t capacity = 0) { _entries.reserve(capacity); }
    bool ContainsKey(const engine::Collider* c) const;
    /// Adds c -> g; false when c is already a key.
    bool TryAdd(engine::Collider* c, Grabbable* g);
    /// Removes c; false when it is not a key.
    bool Remove(const engine::Collider* c);
    /// Removes the first entry whose value is g.
    bool RemoveFirstValue(const Grabbable* g);
    void Clear() { _entries.clear(); }
    std::size_t Count() const { return _entries.size(); }
    bool Empty() const { return _entries.empty(); }
    /// Replaces the content by other's, reusing this table's storage.
    void CopyFrom(const GrabbableMap& other) { _entries.assign(other._entries.begin(), other._entries.end()); }
    void Add(Entry e) { _entries.push_back(std::move(e)); }
    auto begin() const { return _entries.begin(); }
    auto end() const { return _entries.end(); }

private:
    std::vector<Entry> _entries;
};

/// What a hand (or a snap zone) can grab: the grabbables whose colliders are inside its trigger volume, filtered
/// each frame into the valid ones, with the closest valid one; and the remote candidates a RemoteGrabber offers,
/// with the closest one in range, kept only while no near candidate exists.
class GrabbablesInTrigger : public engine::MonoBehaviour {
public:
    /// Before the grabbers read the candidates.
    static constexpr int kExecutionOrder = -200;

    GrabbablesInTrigger();

    GrabbableMap NearbyGrabbables{8};
    GrabbableMap ValidGrabbables{2};
    engine::Ref<Grabbable> ClosestGrabbable;
    GrabbableMap ValidRemoteGrabbables{2};
    engine::Ref<Grabbable> ClosestRemoteGrabbable;

    void OnFrame() override;
    virtual Grabbable* GetClosestGrabbable(const GrabbableMap& grabbables, bool remoteOnly);
    virtual bool isValidGrabbable(engine::Collider* c, Grabbable* g);
    virtual void SanitizeNearbyGrabbables();
    virtual void AddNearbyGrabbable(engine::Collider* c, Grabbable* g);
    virtual void RemoveNearbyGrabbable(engine::Collider* c, Grabbable* g);
    virtual void RemoveNearbyGrabbable(Grabbable* g);
    virtual void AddValidRemoteGrabbable(engine::Collider* c, Grabbable* g);
    virtual void RemoveValidRemoteGrabbable(engine::Collider* c, Grabbable* g);

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    /// The Grabbable of a collider's object, else its GrabbableChild's parent; null for neither.
    static Grabbable* GrabbableOf(engine::Collider& c);

private:
    GrabbableMap _filtered{8};  // scratch, reused every frame
};

/// The concrete finder placed in scenes.
class GrabbablesInTriggerImpl final : public GrabbablesInTrigger {};

}  // namespace Voq
