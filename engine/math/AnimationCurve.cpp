/*
 * Stores keyframes sorted by time and evaluates the cubic Hermite segment around a requested time.
 * Evaluate first folds or clamps the time into the keyed range through WrapTime, then finds the
 * segment by binary search and hands its two keys to Hermite. The searches in Evaluate, AddKey and
 * MoveKey depend on the time order, so the constructors and SetKeys sort, and the edits insert at
 * the sorted position. AddKey refuses a time that is already taken, whereas bulk input may hold
 * several keys at one time.
 */
#include "engine/math/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/math/Mathf.h"

namespace engine {

namespace {

// The stable sort keeps keys with equal times in the order given. Between the first and last
// times, the later of such keys starts the next segment, so the curve jumps there.
void SortByTime(std::vector<Keyframe>& keys) {
    std::stable_sort(keys.begin(), keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

float Hermite(const Keyframe& k0, const Keyframe& k1, float time) {
    const float dt = k1.time - k0.time;
    if (dt <= 0.0f) return k1.value;
    // An infinite tangent on either side of the segment holds the left value (a stepped curve).
    if (std::isinf(k0.outTangent) || std::isinf(k1.inTangent)) return k0.value;
    const float s = (time - k0.time) / dt;
    const float s2 = s * s;
    const float s3 = s2 * s;
    // Tangents are slopes per unit time, but s runs from 0 to 1 across the segment, so they are
    // scaled by dt. With keys (0, 0) and (2, 0) and both slopes 1, time 0.5 gives s = 0.25 and
    // 0.140625 * 2 - 0.046875 * 2 = 0.1875.
    const float m0 = k0.outTangent * dt;
    const float m1 = k1.inTangent * dt;
    return (2.0f * s3 - 3.0f * s2 + 1.0f) * k0.value + (s3 - 2.0f * s2 + s) * m0 + (-2.0f * s3 + 3.0f * s2) * k1.value +
           (s3 - s2) * m1;
}

bool Repeats(WrapMode mode) { return mode == WrapMode::Loop || mode == WrapMode::PingPong; }

}  // namespace

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys) : _keys(keys) { SortByTime(_keys); }

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : _keys(std::move(keys)) { SortByTime(_keys); }

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    // Equal times would make the slope divide by zero, so the curve collapses to one key and
    // valueEnd is dropped.
    if (timeStart == timeEnd) return AnimationCurve({Keyframe(timeStart, valueStart)});
    const float slope = (valueEnd - valueStart) / (timeEnd - timeStart);
    return AnimationCurve({Keyframe(timeStart, valueStart, 0.0f, slope), Keyframe(timeEnd, valueEnd, slope, 0.0f)});
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    if (timeStart == timeEnd) return AnimationCurve({Keyframe(timeStart, valueStart)});
    return AnimationCurve({Keyframe(timeStart, valueStart), Keyframe(timeEnd, valueEnd)});
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
    if (timeStart == timeEnd) return AnimationCurve({Keyframe(timeStart, value)});
    return AnimationCurve({Keyframe(timeStart, value), Keyframe(timeEnd, value)});
}

// Needs at least one key, which Evaluate ensures. The pre mode applies only to times before the
// first key; times inside the range go through the post mode.
float AnimationCurve::WrapTime(float time) const {
    const float start = _keys.front().time;
    const float end = _keys.back().time;
    const float length = end - start;
    const WrapMode mode = time < start ? _preWrapMode : _postWrapMode;
    // A zero-length range cannot repeat, and an infinite time has no position within a period, so
    // both are clamped to the ends even in a repeating mode.
    if (length <= 0.0f || !Repeats(mode) || !std::isfinite(time)) return Mathf::Clamp(time, start, end);
    if (mode == WrapMode::Loop) return start + Mathf::Repeat(time - start, length);
    return start + Mathf::PingPong(time - start, length);
}

float AnimationCurve::Evaluate(float time) const {
    if (_keys.empty()) return 0.0f;
    // NaN must leave here: it fails every comparison, so it would slip past both end checks below
    // and make upper_bound return end(), which is then dereferenced.
    if (_keys.size() == 1 || std::isnan(time)) return _keys.front().value;
    time = WrapTime(time);
    // These two exits leave time strictly between the first and last key, so the search below
    // finds neither begin() nor end(), and both next - 1 and next are valid keys.
    if (time <= _keys.front().time) return _keys.front().value;
    if (time >= _keys.back().time) return _keys.back().value;
    // First key strictly after time; the segment is the one before it.
    const auto next =
            std::upper_bound(_keys.begin(), _keys.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
    return Hermite(*(next - 1), *next, time);
}

int AnimationCurve::AddKey(Keyframe key) {
    const auto at = std::lower_bound(_keys.begin(), _keys.end(), key.time,
                                     [](const Keyframe& k, float t) { return k.time < t; });
    if (at != _keys.end() && at->time == key.time) return -1;
    const auto index = at - _keys.begin();
    _keys.insert(at, key);
    return static_cast<int>(index);
}

int AnimationCurve::MoveKey(int index, Keyframe key) {
    if (index < 0 || index >= Length()) return -1;
    // The old key goes first so that it cannot block its own time in AddKey. Later keys shift down
    // by one, and the returned index counts after that shift.
    _keys.erase(_keys.begin() + index);
    const int added = AddKey(key);
    if (added >= 0) return added;
    // Another key already holds that time: replace it, as the caller asked for a key there.
    const auto at = std::lower_bound(_keys.begin(), _keys.end(), key.time,
                                     [](const Keyframe& k, float t) { return k.time < t; });
    *at = key;
    // This path leaves the curve one key shorter. With keys at 0, 1 and 2, moving index 0 to time
    // 2 overwrites the old key there and returns 1, with two keys left.
    return static_cast<int>(at - _keys.begin());
}

void AnimationCurve::RemoveKey(int index) {
    if (index < 0 || index >= Length()) return;
    _keys.erase(_keys.begin() + index);
}

void AnimationCurve::SmoothTangents(int index, float weight) {
    if (index < 0 || index >= Length() || _keys.size() < 2) return;
    Keyframe& k = _keys[static_cast<std::size_t>(index)];
    const Keyframe* prev = index > 0 ? &_keys[static_cast<std::size_t>(index - 1)] : nullptr;
    const Keyframe* next = index + 1 < Length() ? &_keys[static_cast<std::size_t>(index + 1)] : nullptr;
    float slope = 0.0f;
    if (prev && next) {
        const float in = (k.value - prev->value) / (k.time - prev->time);
        const float out = (next->value - k.value) / (next->time - k.time);
        // Maps weight from -1..1 to a blend factor of 0..1. For slopes 1 in and 2 out, weight 0
        // gives w = 0.5 and a slope of 1.5.
        const float w = Mathf::Clamp01(0.5f + 0.5f * Mathf::Clamp(weight, -1.0f, 1.0f));
        slope = in * (1.0f - w) + out * w;
    } else if (next) {
        slope = (next->value - k.value) / (next->time - k.time);
    } else {
        // Reached for the last key. The size check at the top guarantees that it has a
        // predecessor, so prev is not null here.
        slope = (k.value - prev->value) / (k.time - prev->time);
    }
    k.inTangent = slope;
    k.outTangent = slope;
}

void AnimationCurve::SetKeys(std::vector<Keyframe> keys) {
    _keys = std::move(keys);
    SortByTime(_keys);
}

// Compares exactly, without a tolerance. The keys' inWeight and outWeight do not take part, and
// Evaluate does not read them either.
bool operator==(const AnimationCurve& a, const AnimationCurve& b) {
    if (a._preWrapMode != b._preWrapMode || a._postWrapMode != b._postWrapMode) return false;
    if (a._keys.size() != b._keys.size()) return false;
    for (std::size_t i = 0; i < a._keys.size(); ++i) {
        const Keyframe &x = a._keys[i], &y = b._keys[i];
        if (x.time != y.time || x.value != y.value || x.inTangent != y.inTangent || x.outTangent != y.outTangent)
            return false;
    }
    return true;
}

}  // namespace engine
