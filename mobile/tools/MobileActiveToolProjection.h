#pragma once

#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {
class PaintDecal;
}

namespace Game::Mobile {

/// The mark on the hair where, and how large, the held tool will work (a child of every phone tool).
class MobileActiveToolProjection final : public engine::MonoBehaviour {
public:
    engine::Ref<engine::PaintDecal> decal;

    engine::Transform* Transform() const { return GetTransform(); }
    engine::Vector3 Pos() const;
    void SetActive(bool active);
    void MoveToPoint(engine::Vector3 position, engine::Quaternion rotation);
    /// The decal's radius := its first-seen radius x scale.
    void SetSize(float sizeScale);

    ENGINE_FIELDS(MobileActiveToolProjection, decal)

private:
    bool _initialized = false;
    float _defaultDecalSize = 0.0f;
};

}  // namespace Game::Mobile
