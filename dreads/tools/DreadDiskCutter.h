#pragma once

#include <functional>
#include <unordered_map>

#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/events/SerializedEvent.h"

namespace Game {

class DreadStem;

/// Cuts the stems that cross a disk (the plane through it along its forward axis, up to a radius), each stem at most
/// once per pause.
class DreadDiskCutter : public engine::MonoBehaviour {
public:
    float radius = 0.1f;           ///< metres from the centre at which a stem is cut
    float minCutAngle = 0.0f;      ///< degrees; 0 switches the angle test off
    bool canUproot = false;        ///< a cut near the root may pull the stem out
    float cutTimeThreshold = 0.5f;  ///< least seconds between two cuts of one stem; 0 or less: no pause
    /// Raised once per call that cut at least one stem.
    engine::SerializedEvent<> onDreadCut;

    ENGINE_FIELDS(DreadDiskCutter, radius, minCutAngle, canUproot, cutTimeThreshold, onDreadCut)

    void OnCreated() override;
    /// Cuts every stem that qualifies now.
    void CutDreads() { CutDreads(nullptr); }
    /// The same, calling onCut with each stem cut.
    void CutDreads(const std::function<void(DreadStem*)>& onCut);

private:
    float _maxAbsDot = 1.0f;
    std::unordered_map<int, float> _lastDreadHashToCutTime;  // stem instance id -> game time of its last cut
};

}  // namespace Game
