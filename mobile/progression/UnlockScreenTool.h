#pragma once

#include <memory>
#include <vector>

#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"

namespace engine {
class Animator;
class Button;
class GameObject;
class RawImage;
class Text;
class Transform;
}  // namespace engine

namespace Game {
class UnlockEntry;
}

namespace Game::Mobile {

class ClaimToolPopup;

/// The lit fill behind a reached tool slot.
class UnlockScreenToolFill final : public engine::MonoBehaviour {
public:
    engine::Ref<engine::Animator> animator;  ///< with the trigger "Show"
    /// Active iff unlocked; an animated unlock fires "Show".
    void SetUnlocked(bool unlocked, bool animate);
    ENGINE_FIELDS(UnlockScreenToolFill, animator)
};

/// One tool slot of the unlock progress bar (previous, current or next tool).
class UnlockScreenTool final : public engine::MonoBehaviour {
public:
    engine::Ref<engine::Button> claimButton;
    engine::Ref<engine::RawImage> toolIconImage;
    engine::Ref<engine::Text> starsAmount;
    engine::Ref<engine::Transform> movePoint;  ///< where the bar's end stands at this slot
    engine::Ref<UnlockScreenToolFill> filledView;
    std::vector<engine::Ref<engine::GameObject>> toolViews;  ///< shown only for a positive threshold
    engine::Color grayscaleColor{0, 0, 0, 1};
    engine::Ref<engine::Animator> animator;  ///< with the trigger "Claimed"

    std::shared_ptr<UnlockEntry> CurrentUnlockEntry;

    engine::Vector3 Pos() const;
    void Init(ClaimToolPopup* popup);
    /// Shows entry (or hides the slot without one), its threshold and icon; the claim button off.
    void Setup(std::shared_ptr<UnlockEntry> entry, bool unlocked);
    /// White icon and lit fill when unlocked, else the grey icon.
    void SetUnlocked(bool unlocked, bool animate);
    /// The claim button on (scaling in) or off.
    void SetClaimButtonAvailable(bool available);
    bool ClaimButtonAvailable() const;
    void ShowReadyToClaim() { SetClaimButtonAvailable(true); }
    void ShowNotReadyToClaim() { SetClaimButtonAvailable(false); }
    void ShowClaimedTool();
    void SetToolVisible(bool visible);
    void SetActive(bool active);
    bool IsUnlockedShown() const { return _unlocked; }
    /// The claim button: opens the claim popup for this slot.
    void HandleClick();

    void OnDestroyed() override { _claimShow.Kill(); }

    ENGINE_FIELDS(UnlockScreenTool, claimButton, toolIconImage, starsAmount, movePoint, filledView, toolViews,
                  grayscaleColor, animator)

private:
    engine::Ref<ClaimToolPopup> _claimToolPopup;
    engine::Tween _claimShow;
    bool _bound = false;
    bool _unlocked = false;
};

}  // namespace Game::Mobile
