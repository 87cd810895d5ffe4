#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <utility>

namespace engine {

/// Base of meshes, textures and materials: named, shared through std::shared_ptr, and destroyable
/// while still referenced (holders test IsDestroyed() the way game code tests "empty or destroyed").
/// Every asset has an id unique in the process, which back ends key their GPU mirrors by; a copy is a new asset
/// with an id of its own.
class RenderAsset {
public:
    virtual ~RenderAsset() = default;
    RenderAsset(const RenderAsset& other) : _name(other._name), _destroyed(other._destroyed) {}
    RenderAsset& operator=(const RenderAsset& other) {
        _name = other._name;
        _destroyed = other._destroyed;
        return *this;  // keeps its own id
    }

    /// Id unique among the render assets of the process, never 0 and never reused.
    std::uint64_t Id() const { return _id; }
    /// Asset name (texture names carry suffixes such as "_Copy_RT2Tex2D").
    const std::string& Name() const { return _name; }
    /// Renames the asset.
    void SetName(std::string name) { _name = std::move(name); }
    /// True once Destroy() ran; the data is released and the asset must not be drawn.
    bool IsDestroyed() const { return _destroyed; }
    /// Releases the data and marks the asset destroyed; a second call does nothing.
    void Destroy() {
        if (_destroyed) return;
        _destroyed = true;
        OnDestroyed();
    }

protected:
    explicit RenderAsset(std::string name) : _name(std::move(name)) {}
    /// Frees what the asset holds; called once by Destroy().
    virtual void OnDestroyed() {}

private:
    static std::uint64_t NextId() {
        static std::atomic<std::uint64_t> last{0};
        return last.fetch_add(1, std::memory_order_relaxed) + 1;
    }

    std::uint64_t _id = NextId();
    std::string _name;
    bool _destroyed = false;
};

/// True when the asset is null or destroyed.
template <typename T>
bool IsNullOrDestroyed(const T& asset) {
    return !asset || asset->IsDestroyed();
}

}  // namespace engine
