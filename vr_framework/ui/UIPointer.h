#pragma once

#include "engine/content/JsonMapper.h"
#include "engine/content/ObjectReferences.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "vr_framework/input/InputEnums.h"

namespace engine {
class LineRenderer;
class PointerEventData;
}  // namespace engine

namespace Voq {

class PointerEvents;
class VRUISystem;

/// Draws the headset UI pointer on a controller: a line to what the pointer hits and a cursor on the hit surface,
/// scaled with its distance from the main camera. Mounts itself as the UI module's pointer for its hand.
class UIPointer : public engine::MonoBehaviour {
public:
    ControllerHand ControllerSide = ControllerHand::Right;
    bool AutoUpdateUITransforms = true;
    engine::Ref<engine::GameObject> cursor;  ///< template of the cursor
    bool HidePointerIfNoObjectsFound = true;
    float FixedPointerLength = 0.5f;
    bool CursorScaling = true;
    float CursorMinScale = 0.6f;
    float CursorMaxScale = 6.0f;
    float LineDistanceModifier = 0.8f;
    engine::Ref<engine::LineRenderer> lineRenderer;

    /// The cursor made from the template, or null.
    engine::GameObject* Cursor() const { return _cursor.Get(); }
    /// Hides the pointer when nothing is hit (or shows a line of fixed length when so set).
    virtual void HidePointer();

    void OnCreated() override;
    void OnEnabled() override;
    void OnFrame() override;

    ENGINE_FIELDS(UIPointer, ControllerSide, AutoUpdateUITransforms, cursor, HidePointerIfNoObjectsFound,
                  FixedPointerLength, CursorScaling, CursorMinScale, CursorMaxScale, LineDistanceModifier, lineRenderer)

protected:
    engine::Ref<engine::GameObject> _cursor;
    engine::Vector3 _cursorInitialLocalScale = engine::Vector3::One();
    engine::Ref<VRUISystem> uiSystem;
    engine::Ref<PointerEvents> selectedPointerEvents;
    engine::PointerEventData* data = nullptr;

private:
    void SetLine(float length, bool enabled);
};

}  // namespace Voq
