#pragma once

namespace engine {
class Collider;
}

namespace Game {
class RandomSoundsConfig;
}

namespace Game::Mobile {

/// Something that dazes the customer when it flies into the head's trigger: a hitting hand's fist, a thrown prop.
class IHeadHitter {
public:
    virtual ~IHeadHitter() = default;
    /// Only an active hitter is heard by the head.
    virtual bool IsActive() const = 0;
    /// The sounds the head plays when hit (null: none).
    virtual const RandomSoundsConfig* HitSounds() const = 0;
    /// Whether the customer cries as well as being dazed.
    virtual bool ShouldCry() const = 0;
    /// Told by the head after it accepted the hit, with the collider that entered.
    virtual void OnHit(engine::Collider& other) = 0;
};

}  // namespace Game::Mobile
