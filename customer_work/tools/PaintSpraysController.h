#pragma once

#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"

namespace Game {

class SprayPaint;

/// Thins out painting while two or more sprays are active: each shows a quarter of its particles and waits four
/// times its interval, and only the first in turn order paints; after every frame the sprays that painted move to
/// the end of the order. One per process, on a scene object "SpraysController" made on first use.
class PaintSpraysController : public engine::MonoBehaviour {
public:
    static PaintSpraysController* Instance();
    /// The controller when one exists (never creates one).
    static PaintSpraysController* Existing();

    /// Appends the spray; with two or more active, every one is thinned out.
    void AddActive(SprayPaint* spray);
    /// Removes the spray and restores it; when one is left, that one is restored too.
    void RemoveActive(SprayPaint* spray);
    /// True with fewer than two active, else only for the first in turn order.
    bool CanSubmitHit(const SprayPaint* spray) const;
    /// Notes a spray that painted this frame (with two or more active).
    void OnSubmitHit(SprayPaint* spray);
    /// Active sprays in turn order.
    const std::vector<engine::Ref<SprayPaint>>& ActiveSprays() const { return activeSprays; }

protected:
    void OnCreated() override;
    void OnLateFrame() override;

private:
    void Prune();

    std::vector<engine::Ref<SprayPaint>> activeSprays;
    std::vector<engine::Ref<SprayPaint>> hitSprays;
};

}  // namespace Game
