#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/session/GameTool.h"
#include "engine/content/JsonMapper.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "mobile/input/IMobileInputHandler.h"

namespace engine {
class Material;
class Renderer;
class Transform;
}  // namespace engine

namespace Game::Mobile {

class GhostToolView;
class MobileActiveToolProjection;
class ToolBrushes;

/// Authored look of the phone tools: the material a working tool is drawn with.
struct MobileActiveToolConfig {
    std::shared_ptr<engine::Material> ghostMaterial;
    const std::shared_ptr<engine::Material>& GhostMaterial() const { return ghostMaterial; }
    ENGINE_FIELDS(MobileActiveToolConfig, ghostMaterial)
};

/// A tool the phone player can hold: tapping it asks the grabber to take it; it defines the work point placed on
/// the hair and the size range, finds its projection and brushes, and draws itself as a ghost while it works. The
/// active tool controller turns it on and off.
class MobileActiveTool : public GameTool, public IMobileInputHandler {
public:
    MobileActiveToolConfig config;
    bool continuousActivations = false;        ///< turns on again and again while the finger stays down
    float continuousActivationDelay = 1.25f;   ///< seconds between repeated turn-ons
    engine::Ref<engine::Transform> workPoint;  ///< the spot placed on the hair
    bool allowChangeSize = false;
    float minToolSize = 0.5f;
    float maxToolSize = 2.0f;
    bool allowScale = false;  ///< the model is scaled with the zoom multiplier
    engine::Ref<engine::Transform> scaleAnchor;
    std::vector<engine::Ref<engine::Transform>> scaleChildren;
    float minToolScale = 0.5f;
    float maxToolScale = 1.0f;
    std::vector<engine::Ref<engine::Renderer>> viewRenderers;
    std::vector<engine::Ref<engine::Transform>> relatedSceneObjects;

    MobileActiveTool();
    ~MobileActiveTool() override;

    engine::Transform* Transform() const { return GetTransform(); }
    MobileActiveToolProjection* Projection() const;
    ToolBrushes* Brushes() const;
    engine::Transform* WorkPoint() const;
    bool AllowChangeSize() const { return allowChangeSize; }
    bool ContinuousActivations() const { return continuousActivations; }
    float ContinuousActivationDelay() const { return continuousActivationDelay; }
    engine::Event<>& OnGrabbedEvent() { return _onGrabbedEvent; }

    // Virtual operations in slot order.
    engine::GameObject* GetFinalConsumer() override { return GetGameObject(); }
    /// Asks the player's grabber to take this tool.
    void OnMouseDown() override;
    void OnStarted() override;
    virtual void OnGrabbed();
    virtual void OnTurnOn();
    virtual void OnTurnOff();
    /// Sizes the projection and the brushes.
    virtual void ApplySize(float newSizeScale);

    /// Ignored unless allowChangeSize: the size from the slider, the model scale from the zoom multiplier.
    void SetToolSize(float size01, float sizeMultiplier01);
    void SetScale(float scale);
    void ResetScale();
    /// Re-parents keeping the world pose.
    void SetParent(engine::Transform* parent);
    void SetGhostViewActive(bool active);
    /// Into the scene (visible) or into the unlocked-tool container's invisible holder, with the related objects.
    void SetVisibleInScene(bool isVisible, bool manageParent, bool isAdsLocked);
    /// Where hidden tools go (set by the unlock progression; null keeps them in place).
    static void SetInvisibleHolder(engine::Transform* holder);

    ENGINE_FIELDS_WITH_BASE(MobileActiveTool, GameTool, config, continuousActivations, continuousActivationDelay,
                            workPoint, allowChangeSize, minToolSize, maxToolSize, allowScale, scaleAnchor,
                            scaleChildren, minToolScale, maxToolScale, viewRenderers, relatedSceneObjects)

private:
    engine::Ref<MobileActiveToolProjection> _projection;
    engine::Ref<ToolBrushes> _brushes;
    std::vector<engine::Ref<GhostToolView>> _ghostToolViews;
    engine::Event<> _onGrabbedEvent;
};

}  // namespace Game::Mobile
