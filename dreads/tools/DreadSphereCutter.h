#pragma once

#include <functional>
#include <limits>

#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"

namespace Game {

class DreadStem;

/// Cuts the stems inside a sphere around it: when called, or on its own at an interval while enabled.
class DreadSphereCutter : public engine::MonoBehaviour {
public:
    float radius = 0.1f;  ///< metres
    bool canUproot = false;
    /// Seconds between cuts of its own while enabled; 0 or less: only when called.
    float cutWhenEnabledInterval = -1.0f;

    ENGINE_FIELDS(DreadSphereCutter, radius, canUproot, cutWhenEnabledInterval)

    void OnEnabled() override { _lastCutWhenEnabledTime = std::numeric_limits<float>::lowest(); }
    void OnFrame() override;
    /// Cuts every stem inside the sphere now.
    void CutDreads() { CutDreads(nullptr); }
    /// The same, calling onCut with each stem cut.
    void CutDreads(const std::function<void(DreadStem*)>& onCut);

private:
    float _lastCutWhenEnabledTime = std::numeric_limits<float>::lowest();
};

}  // namespace Game
