#pragma once

#include "engine/content/JsonMapper.h"
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"

namespace Game {

/// An object that belongs to one salon environment.
class EnvironmentObject final : public engine::MonoBehaviour {
public:
    int targetEnvironmentIndex = 0;
    void SetVisible(bool visible) { GetGameObject()->SetActive(visible); }
    ENGINE_FIELDS(EnvironmentObject, targetEnvironmentIndex)
};

}  // namespace Game
