#pragma once

#include <vector>

#include "core/shell/LocalizeText.h"
#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

namespace engine {
class GameObject;
}

namespace Game::Mobile {

/// The label of an advertisement lock: once its localisation is in, an empty text removes the label's objects.
class AdsLockPanelText final : public engine::MonoBehaviour {
public:
    std::vector<engine::Ref<engine::GameObject>> textObjects;
    engine::Ref<LocalizeText> localize;

    void OnStarted() override;

    ENGINE_FIELDS(AdsLockPanelText, textObjects, localize)

private:
    static engine::Routine RemoveWhenEmpty(engine::Ref<AdsLockPanelText> self);
};

}  // namespace Game::Mobile
