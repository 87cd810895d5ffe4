#pragma once

#include "core/utils/Cacheable.h"
#include "customer_work/rig/Player.h"
#include "engine/content/JsonMapper.h"
#include "vr_framework/ui/VRUISystem.h"

namespace Zib {

/// The game's headset UI module: no press starts or continues on the menus while the player holds an object.
/// Releasing runs as in the framework.
class VRUISystem : public Voq::VRUISystem {
public:
    Cacheable<Game::Player> Player{[] { return engine::Object::FindObjectOfType<Game::Player>(); }};

    void PressDown() override;
    void Press() override;

private:
    bool PlayerHolds();
};

}  // namespace Zib
