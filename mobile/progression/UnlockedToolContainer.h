#pragma once

#include "core/session/GameToolsUnlockController.h"
#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Pose.h"
#include "mobile/input/IMobileInputHandler.h"

namespace engine {
class Collider;
class GameObject;
class Transform;
}  // namespace engine

namespace Game::Mobile {

class MobileActiveTool;

/// Marks, inside a tool's hierarchy, the local pose the tool takes in the unlocked-tool holder.
class JustUnlockedToolPose final : public engine::MonoBehaviour {
public:
    engine::Pose LocalPose() const;
};

/// The salon's holder of the newest claimed tool, and the phone's side of the unlock progression: it hides locked
/// tools under its invisible holder, locks ready-to-claim ones behind their advertisement panel, presents the newest
/// claimed tool until it is first picked up and sends older ones home. Its visible part shows only in a session
/// outside edit mode.
class UnlockedToolContainer final : public engine::MonoBehaviour, public IToolUnlockEffects {
public:
    engine::Ref<engine::Transform> holder;                      ///< parent of the presented tool
    engine::Ref<engine::GameObject> gameStateVisibilityHolder;  ///< shown in a session outside edit mode
    engine::Ref<engine::GameObject> view;                       ///< shown while a tool is presented
    engine::Ref<engine::Transform> invisibleHolder;             ///< hidden parent of locked tools

    engine::Transform* InvisibleHolder() const { return invisibleHolder.Get(); }
    MobileActiveTool* HoldTool() const { return _holdTool.Get(); }

    void Show(MobileActiveTool* tool);
    void Hide();
    /// The view only.
    void SetVisible(bool visible);
    /// The presented tool while it still sits in the holder.
    MobileActiveTool* GetHoldTool() const;
    void SetToolPose(engine::Transform* tool);
    void RefreshVisibility();

    // The unlock controller's scene effects.
    void InitToolData(ToolUnlockData& data) override;
    void ApplyState(ToolUnlockData& data, UnlockToolState state) override;
    void HighlightAsANewClaimedTool(ToolUnlockData& data) override;
    void OnToolGrabbed(ToolUnlockData& data) override;
    engine::Event<>* GrabbedEventOf(ToolUnlockData& data) override;
    void ClearRemoteGrabbables() override;

    void OnCreated() override;
    void OnStarted() override;

    ENGINE_FIELDS(UnlockedToolContainer, holder, gameStateVisibilityHolder, view, invisibleHolder)

private:
    engine::Ref<MobileActiveTool> _holdTool;
    engine::ScopedSubscription _gameState, _controlState;
};

/// The tap target and trigger at the holder: a tap, or the phone player walking in, picks up the presented tool.
class UnlockedToolGrabber final : public engine::MonoBehaviour, public IMobileInputHandler {
public:
    engine::Ref<UnlockedToolContainer> toolContainer;

    engine::GameObject* GetFinalConsumer() override { return GetGameObject(); }
    void OnMouseDown() override;
    void OnTriggerEnter(engine::Collider& other) override;

    ENGINE_FIELDS(UnlockedToolGrabber, toolContainer)
};

}  // namespace Game::Mobile
