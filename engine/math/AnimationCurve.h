#pragma once

#include <cstddef>
#include <initializer_list>
#include <vector>

namespace engine {

/// One key of an AnimationCurve: a value at a time with the slopes arriving and leaving.
struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;         ///< slope (value per unit time) arriving at the key; infinity makes a step
    float outTangent = 0.0f;        ///< slope leaving the key; infinity holds the value until the next key
    float inWeight = 1.0f / 3.0f;   ///< tangent weight arriving (kept for authored data; evaluation is unweighted)
    float outWeight = 1.0f / 3.0f;  ///< tangent weight leaving (kept for authored data; evaluation is unweighted)

    constexpr Keyframe() = default;
    constexpr Keyframe(float time_, float value_) : time(time_), value(value_) {}
    constexpr Keyframe(float time_, float value_, float inTangent_, float outTangent_)
        : time(time_), value(value_), inTangent(inTangent_), outTangent(outTangent_) {}
};

/// What a curve or clip does outside its keyed range.
enum class WrapMode {
    Default = 0,       ///< as Clamp for curves
    Once = 1,          ///< as Clamp for curves
    Clamp = 1,         ///< hold the first / last value
    Loop = 2,          ///< repeat the keyed range
    PingPong = 4,      ///< repeat it forwards and backwards
    ClampForever = 8,  ///< hold the first / last value
};

/// Curve through keyframes, piecewise cubic Hermite using each key's authored tangents.
class AnimationCurve {
public:
    /// An empty curve (evaluates to 0).
    AnimationCurve() = default;
    /// A curve through keys (sorted by time here).
    AnimationCurve(std::initializer_list<Keyframe> keys);
    /// A curve through keys (sorted by time here).
    explicit AnimationCurve(std::vector<Keyframe> keys);

    /// Straight line between two points (tangents set to its slope).
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    /// Ease-in-out between two points (flat tangents).
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
    /// Constant value between two times.
    static AnimationCurve Constant(float timeStart, float timeEnd, float value);

    /// The curve's value at time; 0 with no keys, the key's value with one.
    float Evaluate(float time) const;

    /// Adds a key in time order; returns its index, or -1 when a key already sits at that time.
    int AddKey(Keyframe key);
    /// Adds a key with flat tangents; returns its index or -1 as AddKey(Keyframe).
    int AddKey(float time, float value) { return AddKey(Keyframe(time, value)); }
    /// Replaces key index (which may move to keep time order); returns its new index, -1 if out of range.
    int MoveKey(int index, Keyframe key);
    /// Removes key index; out-of-range indices are ignored.
    void RemoveKey(int index);
    /// Sets both tangents of key index from the slopes to its neighbours: weight 0 averages them,
    /// -1 takes only the incoming one, 1 only the outgoing one.
    void SmoothTangents(int index, float weight);

    /// The keys in time order.
    const std::vector<Keyframe>& Keys() const { return _keys; }
    /// Replaces all keys (sorted by time here).
    void SetKeys(std::vector<Keyframe> keys);
    /// Number of keys.
    int Length() const { return static_cast<int>(_keys.size()); }
    /// Key by index (unchecked).
    const Keyframe& operator[](int index) const { return _keys[static_cast<std::size_t>(index)]; }

    /// Behaviour before the first key.
    WrapMode PreWrapMode() const { return _preWrapMode; }
    /// Sets the behaviour before the first key.
    void SetPreWrapMode(WrapMode mode) { _preWrapMode = mode; }
    /// Behaviour after the last key.
    WrapMode PostWrapMode() const { return _postWrapMode; }
    /// Sets the behaviour after the last key.
    void SetPostWrapMode(WrapMode mode) { _postWrapMode = mode; }

    friend bool operator==(const AnimationCurve& a, const AnimationCurve& b);

private:
    float WrapTime(float time) const;

    std::vector<Keyframe> _keys;
    WrapMode _preWrapMode = WrapMode::Clamp;
    WrapMode _postWrapMode = WrapMode::Clamp;
};

}  // namespace engine
