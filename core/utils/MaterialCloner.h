#pragma once

#include <memory>

#include "engine/core/MonoBehaviour.h"
#include "engine/events/SerializedEvent.h"

namespace engine {
class Material;
}

/// Gives its object's renderer a private copy of the shared material (named "<source>--Clone") so that
/// tinting it leaves the source untouched; destroys the copy with itself.
class MaterialCloner : public engine::MonoBehaviour {
public:
    /// Raised once the copy is in place.
    engine::SerializedEvent<> onReady;

    /// The renderer's material before cloning.
    std::shared_ptr<engine::Material> OriginalMaterial() const { return _originalMaterial; }
    /// Replaces the remembered source material.
    void SetOriginalMaterial(std::shared_ptr<engine::Material> material) { _originalMaterial = std::move(material); }
    /// True once the copy is on the renderer.
    bool IsReady() const { return _isReady; }
    /// The copy, or null before it is made and after destruction.
    const std::shared_ptr<engine::Material>& MaterialClone() const { return _materialClone; }

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    std::shared_ptr<engine::Material> _originalMaterial;
    std::shared_ptr<engine::Material> _materialClone;
    bool _isReady = false;
};
