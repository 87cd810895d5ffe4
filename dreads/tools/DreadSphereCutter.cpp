/*
 * Tries to cut each registered stem at its sphere, either on demand or from a frame timer that
 * OnEnabled rewinds, so the first frame after enabling cuts at once.
 */
#include "dreads/tools/DreadSphereCutter.h"

#include "dreads/stem/DreadRegistry.h"
#include "dreads/stem/DreadStem.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace Game {

void DreadSphereCutter::OnFrame() {
    if (cutWhenEnabledInterval <= 0.0f) return;
    const float now = engine::Time::Now();
    // In double: the first frame's difference from the lowest float would overflow.
    if (static_cast<double>(now) - _lastCutWhenEnabledTime <= cutWhenEnabledInterval) return;
    // Counted from the actual cut, not the due time: with an interval of 0.5, a cut at 1.02 puts
    // the next on the first frame after 1.52.
    _lastCutWhenEnabledTime = now;
    CutDreads();
}

void DreadSphereCutter::CutDreads(const std::function<void(DreadStem*)>& onCut) {
    DreadRegistry* registry = DreadRegistry::Instance();
    if (!registry) return;
    const engine::Vector3 at = GetTransform()->Position();
    for (DreadStem* stem : registry->Stems())
        if (stem->TryCutTipWithinSphere(at, radius, canUproot) && onCut) onCut(stem);
}

}  // namespace Game
