/*
 * Fades a picture in by rewriting one material colour once per frame; the coroutine ends at once
 * when there is no renderer or material.
 */
#include "core/customers/ClipboardImage.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/routine/Wait.h"

namespace Game {

engine::Routine ClipboardImage::FadeInRoutine() {
    auto* renderer = GetGameObject()->GetComponent<engine::Renderer>();
    auto material = renderer ? renderer->GetMaterial() : nullptr;
    if (!material) co_return;
    engine::Color start = material->GetColor(colorKey);
    start.a = 0.0f;
    engine::Color end = start;
    end.a = 1.0f;
    float t = 0.0f;
    while (t < 1.0f) {
        t += engine::Time::DeltaTime() / Duration;
        material->SetColor(colorKey, start + (end - start) * engine::Mathf::Clamp01(curve.Evaluate(t)));
        co_await engine::Wait::NextFrame();
    }
    // Written after the loop because the curve need not end at 1, and this leaves the picture
    // opaque whatever its shape.
    material->SetColor(colorKey, end);
}

}  // namespace Game
