#pragma once

#include "engine/content/JsonMapper.h"
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"

namespace Game {

/// A placeholder banner shown in place of the banner advertisement while the game runs without the advertisement
/// service (the phone's advertisement controller switches it).
class InEditorAdsScreen final : public engine::MonoBehaviour {
public:
    engine::Ref<engine::GameObject> banner;

    /// Activates or deactivates the banner (nothing without one).
    void SetBannerVisible(bool isVisible) {
        if (engine::GameObject* b = banner.Get()) b->SetActive(isVisible);
    }

    ENGINE_FIELDS(InEditorAdsScreen, banner)
};

}  // namespace Game
