#pragma once

#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {
class Renderer;
}

namespace Voq::Samples {

/// Feeds a liquid shader ("_WobbleX", "_WobbleZ") with a sloshing amount that the container's motion adds to
/// (at most MaxWobble a frame per axis) and that dies away at the Recovery rate.
class LiquidWobble : public engine::MonoBehaviour {
public:
    float MaxWobble = 0.03f;
    float WobbleSpeed = 1.0f;  ///< sloshes per second
    float Recovery = 1.0f;     ///< share of the amount lost per second

    float WobbleAmountX() const { return wobbleAmountX; }
    float WobbleAmountZ() const { return wobbleAmountZ; }
    float WobbleAmountToAddX() const { return wobbleAmountToAddX; }
    float WobbleAmountToAddZ() const { return wobbleAmountToAddZ; }

    void OnStarted() override;
    void OnFrame() override;

    ENGINE_FIELDS(LiquidWobble, MaxWobble, WobbleSpeed, Recovery)

private:
    engine::Ref<engine::Renderer> _renderer;
    engine::Vector3 lastPos;
    engine::Vector3 velocity;
    engine::Vector3 lastRot;
    engine::Vector3 angularVelocity;
    float wobbleAmountX = 0.0f;
    float wobbleAmountZ = 0.0f;
    float wobbleAmountToAddX = 0.0f;
    float wobbleAmountToAddZ = 0.0f;
    float pulse = 0.0f;
    float time = 0.5f;
};

}  // namespace Voq::Samples
