#pragma once

#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/render/Renderer.h"

namespace Game {

/// Makes liquid in a container slosh: feeds "_WobbleX" and "_WobbleZ" of its renderer's own material from how the
/// object moves and turns, decaying back at the rate Recovery.
class Wobble : public engine::MonoBehaviour {
public:
    static constexpr const char* WobbleXProperty = "_WobbleX";
    static constexpr const char* WobbleZProperty = "_WobbleZ";

    float MaxWobble = 0.03f;
    float WobbleSpeed = 1.0f;
    float Recovery = 1.0f;

    float WobbleAmountX() const { return _wobbleAmountX; }
    float WobbleAmountZ() const { return _wobbleAmountZ; }
    float WobbleAmountToAddX() const { return _wobbleAmountToAddX; }
    float WobbleAmountToAddZ() const { return _wobbleAmountToAddZ; }

    void OnEnabled() override;
    void OnFrame() override;

    ENGINE_FIELDS(Wobble, MaxWobble, WobbleSpeed, Recovery)

private:
    engine::Ref<engine::Renderer> _rend;
    bool _found = false;
    float _time = 0.5f;
    engine::Vector3 _lastPos, _velocity, _lastRot, _angularVelocity;
    float _wobbleAmountX = 0, _wobbleAmountZ = 0;
    float _wobbleAmountToAddX = 0, _wobbleAmountToAddZ = 0;
    float _pulse = 0;
};

}  // namespace Game
