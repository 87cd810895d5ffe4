/*
 * Small helpers shared by UI code: one builds a uniform scale tween, one loops it as a pulse, and
 * one fetches the remote configuration through the global manager.
 */
#include "mobile/ui/UiTweens.h"

#include "core/shell/GlobalManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace Game::Mobile {

engine::Tween ScaleTween(engine::Transform* target, float from, float to, float time, engine::Ease ease) {
    if (!target) return {};
    // The tween's callback can run after the transform is gone, so it holds a Ref and checks it on
    // every step instead of keeping the raw pointer.
    engine::Ref<engine::Transform> ref(target);
    return engine::Tween::Value(from, to, time,
                                [ref](float s) {
                                    if (engine::Transform* t = ref.Get()) t->SetLocalScale(engine::Vector3::One() * s);
                                })
            .SetEase(ease)
            .SetLink(target->GetGameObject());
}

engine::Tween PulseScale(engine::Transform* target, float peak, float time, engine::Ease ease, int cycles) {
    engine::Tween pulse = ScaleTween(target, 1.0f, peak, time, ease);
    // Without a target ScaleTween returns an empty handle, which is passed on untouched.
    if (pulse.IsAlive()) pulse.SetCycles(cycles, engine::CycleMode::Yoyo);
    return pulse;
}

std::shared_ptr<HairGameConfig> RemoteGameConfig() {
    const GlobalManager* global = GlobalManager::Instance();
    return global ? global->RemoteConfig() : nullptr;
}

}  // namespace Game::Mobile
