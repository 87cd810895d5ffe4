#pragma once

#include <optional>
#include <string>

#include "core/content/ToolId.h"
#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

namespace engine {
class Transform;
}

namespace Game {

class GameTool;

/// The component that carries a tool's variant (spray colour, decal, grower or trimmer type).
class IGameToolContext {
public:
    virtual ~IGameToolContext() = default;
    /// The variant as its enumeration value when this context is of the kind for type; none for another kind.
    virtual std::optional<int> Variant(ToolType type) const = 0;
};

/// The rewarded-unlock panel below every tool (the phone edition's lock panel implements it).
class IToolAdsLockPanel {
public:
    virtual ~IToolAdsLockPanel() = default;
    /// Binds the panel to its tool.
    virtual void Init(GameTool& parentTool) = 0;
};

/// Marks a scene object as a usable tool of a kind and binds it to its variant. While enabled it is listed in the
/// scene's GameTools registry; a tool enabled before the registry exists joins it when the registry appears.
class GameTool : public engine::MonoBehaviour {
public:
    ToolType toolType = ToolType::None;                ///< the tool's kind
    engine::Ref<engine::Transform> visualCenterPoint;  ///< optional visual centre

    /// First call only: the context on the same object (none when absent) and the lock panel among the children
    /// (inactive ones included), which is bound to this tool. Throws std::runtime_error without a panel, after the
    /// context was stored.
    void TryToInitialize();
    ToolType GetToolType() const { return toolType; }
    /// The variant-bearing component (initialises first); null without one.
    IGameToolContext* ToolContext();
    IToolAdsLockPanel* AdsLockPanel() const { return _adsLockPanel; }
    void SetAdsLockPanel(IToolAdsLockPanel* panel) { _adsLockPanel = panel; }
    /// Same kind and HasTargetContext.
    bool IsSame(const ToolId& toolId);
    /// True without a context; else compares the variant of toolId's kind with the context's. Throws
    /// std::out_of_range for a kind without variants and std::bad_cast for a context of another kind.
    bool HasTargetContext(const ToolId& toolId);
    /// World position of visualCenterPoint when set, else of the tool.
    engine::Vector3 GetVisualCenterPos() const;
    /// The object's name.
    std::string ToString() const;

    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;

    ENGINE_FIELDS(GameTool, toolType, visualCenterPoint)

private:
    IGameToolContext* _context = nullptr;
    IToolAdsLockPanel* _adsLockPanel = nullptr;
    bool _initialized = false;
};

}  // namespace Game
