/*
 * Test component that takes both point and line hits and appends each to one public list, in order
 * of arrival, for a test to inspect.
 */
#pragma once

#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/paint/IHit.h"

namespace engine::test {

/// Receiver that records the hits it is given.
class HitRecorder : public MonoBehaviour, public IHitPoint, public IHitLine {
public:
    struct Hit {
        bool line, preview;
        Vector3 from, to;
    };
    void HandleHitPoint(bool preview, int, float, int, Vector3 position, Quaternion) override {
        // A point hit has no end, so its position fills both from and to.
        hits.push_back({false, preview, position, position});
    }
    void HandleHitLine(bool preview, int, float, int, Vector3 position, Vector3 end, Quaternion, bool) override {
        hits.push_back({true, preview, position, end});
    }
    std::vector<Hit> hits;
};

}  // namespace engine::test
