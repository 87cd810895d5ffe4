#pragma once

#include <memory>

#include "customer_work/feedback/RandomSoundsConfig.h"
#include "customer_work/props/IPropHeadHitter.h"
#include "engine/content/EventFields.h"
#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/events/SerializedEvent.h"
#include "mobile/input/IHeadHitter.h"

namespace engine {
class Collider;
}

namespace Game::Mobile {

/// The head hitter on a hand's hit collider or on a prop: active while its component is enabled (a prop switches
/// it on only while it flies), it raises onHit when the head accepts it.
class HeadHitterComponent final : public engine::MonoBehaviour, public IHeadHitter, public IPropHeadHitter {
public:
    std::shared_ptr<RandomSoundsConfig> hitSounds;
    bool shouldCry = true;
    engine::SerializedEvent<engine::Collider*> onHit;

    bool IsActive() const override { return Enabled(); }
    void SetIsActive(bool isActive) { SetEnabled(isActive); }
    const RandomSoundsConfig* HitSounds() const override { return hitSounds.get(); }
    void SetHitSounds(std::shared_ptr<RandomSoundsConfig> sounds) { hitSounds = std::move(sounds); }
    bool ShouldCry() const override { return shouldCry; }
    void OnHit(engine::Collider& other) override { onHit.Invoke(&other); }
    void SetHitterActive(bool isActive) override { SetIsActive(isActive); }

    ENGINE_FIELDS(HeadHitterComponent, hitSounds, shouldCry, onHit)
};

}  // namespace Game::Mobile
