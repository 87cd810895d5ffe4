/*
 * Turns the container's motion into a decaying sine for the liquid shader. Each frame first
 * shrinks the stored amounts and sends them to the material, and only then measures the motion
 * since the last frame and adds to them, so a jolt first shows one frame later.
 */
#include "vr_samples/utilities/LiquidWobble.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace Voq::Samples {

void LiquidWobble::OnStarted() {
    _renderer = GetComponent<engine::Renderer>();
    lastPos = GetTransform()->Position();
    lastRot = GetTransform()->EulerAngles();
}

void LiquidWobble::OnFrame() {
    const float dt = engine::Time::DeltaTime();
    time += dt;
    // The clamp keeps a very long frame from carrying the amount past zero to the other side.
    const float recover = engine::Mathf::Clamp01(dt * Recovery);
    wobbleAmountToAddX = engine::Mathf::Lerp(wobbleAmountToAddX, 0.0f, recover);
    wobbleAmountToAddZ = engine::Mathf::Lerp(wobbleAmountToAddZ, 0.0f, recover);
    pulse = 2.0f * engine::Mathf::PI * WobbleSpeed;
    const float s = std::sin(pulse * time);
    wobbleAmountX = wobbleAmountToAddX * s;
    wobbleAmountZ = wobbleAmountToAddZ * s;
    if (engine::Renderer* r = _renderer.Get())
        if (const auto material = r->GetMaterial()) {
            material->SetFloat("_WobbleX", wobbleAmountX);
            material->SetFloat("_WobbleZ", wobbleAmountZ);
        }
    const engine::Transform* t = GetTransform();
    const engine::Vector3 position = t->Position();
    const engine::Vector3 euler = t->EulerAngles();  // read back in [0, 360)
    // A frame of no time has no velocity (it would divide by zero).
    velocity = dt > 0.0f ? (lastPos - position) / dt : engine::Vector3::Zero();
    angularVelocity = euler - lastRot;
    // The velocity points against the motion. Moving 0.01 along x in 1/60 s gives -0.6, which adds
    // -0.018 at a MaxWobble of 0.03; faster motion stops at the clamp.
    wobbleAmountToAddX += std::clamp((velocity.x + angularVelocity.z * 0.2f) * MaxWobble, -MaxWobble, MaxWobble);
    wobbleAmountToAddZ += std::clamp((velocity.z + angularVelocity.x * 0.2f) * MaxWobble, -MaxWobble, MaxWobble);
    lastPos = position;
    lastRot = euler;
}

}  // namespace Voq::Samples
