#pragma once

#include <string>
#include <utility>

namespace engine {

/// Base of meshes, textures and materials: named, shared through std::shared_ptr, and destroyable
/// while still referenced (holders test IsDestroyed() the way game code tests "empty or destroyed").
class RenderAsset {
public:
    virtual ~RenderAsset() = default;
    RenderAsset(const RenderAsset&) = default;
    RenderAsset& operator=(const RenderAsset&) = default;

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
    std::string _name;
    bool _destroyed = false;
};

/// True when the asset is null or destroyed.
template <typename T>
bool IsNullOrDestroyed(const T& asset) {
    return !asset || asset->IsDestroyed();
}

}  // namespace engine
