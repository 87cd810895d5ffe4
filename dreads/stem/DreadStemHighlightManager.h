#pragma once

#include <cstdint>
#include <vector>

#include "engine/tween/Tween.h"
#include "vr_framework/input/InputEnums.h"

namespace Game {

class DreadRenderer;

/// Fades a stem's highlight in while anything wants it highlighted: a hand aiming at its tip, a tool choosing it,
/// the stem's own glue hint. One per stem.
class DreadStemHighlightManager {
public:
    /// An owner: a hand, or any object compared by address.
    using OwnerKey = std::uintptr_t;
    /// Seconds of the fade either way.
    static constexpr float kTweenDuration = 0.15f;

    /// Key of a hand (never the address of an object).
    static OwnerKey KeyOf(Voq::ControllerHand hand) { return static_cast<OwnerKey>(hand) + 1; }
    /// Key of an object.
    static OwnerKey KeyOf(const void* owner) { return reinterpret_cast<OwnerKey>(owner); }

    explicit DreadStemHighlightManager(DreadRenderer* renderer);
    ~DreadStemHighlightManager() { Destroy(); }
    DreadStemHighlightManager(const DreadStemHighlightManager&) = delete;
    DreadStemHighlightManager& operator=(const DreadStemHighlightManager&) = delete;

    /// Adds an owner (a key held already stays once).
    void AddHighlightOwner(OwnerKey key);
    /// Removes an owner.
    void RemoteHighlightOwner(OwnerKey key);
    /// Stops the running fade.
    void Destroy();
    bool IsHighlightEnabled() const { return _isHighlightEnabled; }
    int OwnerCount() const { return static_cast<int>(_owners.size()); }

private:
    void UpdateHighlight();

    std::vector<OwnerKey> _owners;
    DreadRenderer* _dreadRenderer = nullptr;
    engine::Tween _changeTween;
    bool _isHighlightEnabled = false;
};

}  // namespace Game
