#pragma once

#include <string>

#include "engine/core/MonoBehaviour.h"

namespace Game {

/// Base of objects that exist only once a permanent metadata flag is on: each enabling waits for the boot and
/// then deactivates the object unless the flag named by Key is on.
class MetadataUnlockable : public engine::MonoBehaviour {
public:
    /// The flag's key.
    virtual std::string Key() const = 0;

    void OnEnabled() override;

private:
    engine::Routine UnlockCheckRoutine();
    engine::Coroutine _unlockRoutine;
};

/// Shown once the flamethrower is unlocked.
class RatingUnlocks final : public MetadataUnlockable {
public:
    std::string Key() const override { return "unlockable.flamethrower"; }
};

/// Shown once the community comb is unlocked.
class CombUnlock final : public MetadataUnlockable {
public:
    std::string Key() const override { return "unlockable.community"; }
};

}  // namespace Game
