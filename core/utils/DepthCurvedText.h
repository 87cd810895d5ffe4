#pragma once

#include <string>
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector3.h"

namespace engine {
class Text;
class Transform;
}  // namespace engine

/// Bends the mesh of the text on its object in depth: each vertex's local z becomes textShape of its signed
/// distance (positive to the right) from a vertical axis through the object, shifted by anchorOffset.
class DepthCurvedText : public engine::MonoBehaviour {
public:
    /// Depth (local units) by signed horizontal distance from the bending axis (world units).
    engine::AnimationCurve textShape = engine::AnimationCurve::Constant(-1.0f, 1.0f, 0.0f);
    /// World offset of the bending axis from the object's position.
    engine::Vector3 anchorOffset = engine::Vector3::Zero();
    /// Authored flag kept for content; nothing reads it.
    bool executeInUpdate = false;
    /// Set by the first initialisation.
    bool initialized = false;
    /// The text content at the last initialisation.
    std::string initializedWithText;

    /// Bends the text's mesh from its unbent vertices, initialising first when needed.
    void UpdateGeometry();

protected:
    void OnEnabled() override;
    void OnDestroyed() override;

private:
    void Initialize();
    void OnTextChanged(engine::Text& text);

    engine::Ref<engine::Transform> _centerTransform;
    engine::Ref<engine::Text> _text;
    std::vector<engine::Vector3> _originalVertices;  // unbent, local units
    engine::ScopedSubscription _textChanged;
};
