/*
 * Evaluates a colour ramp whose colour and alpha keys are independent lists. The setters sort each
 * list by time, and Evaluate relies on that order when it runs the same binary search over both.
 * The mode is shared by the two lists and is read at evaluation, so changing it needs no
 * re-sorting.
 */
#include "engine/math/Gradient.h"

#include <algorithm>
#include <utility>

namespace engine {

namespace {

template <typename Key>
void SortByTime(std::vector<Key>& keys) {
    // Stability matters for keys with equal times: they keep the caller's order and form a hard
    // step. At that exact time the first of them wins, and just after it blending starts from the
    // last.
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

// Evaluates one channel list; get reads the value of a key, lerp blends two values.
template <typename Key, typename Value, typename Get, typename Lerp>
Value Sample(const std::vector<Key>& keys, float time, GradientMode mode, Value fallback, Get get, Lerp lerp) {
    if (keys.empty()) return fallback;
    // The two end checks hold the outer values and also ensure that a time strictly inside the
    // range finds a key with a predecessor, which next - 1 below needs.
    if (time <= keys.front().time) return get(keys.front());
    if (time >= keys.back().time) return get(keys.back());
    const auto next =
            std::lower_bound(keys.begin(), keys.end(), time, [](const Key& k, float t) { return k.time < t; });
    if (mode == GradientMode::Fixed || next->time == time) return get(*next);
    const Key& prev = *(next - 1);
    const float span = next->time - prev.time;
    // With keys at 0.5 and 1, time 0.75 gives a weight of 0.25 / 0.5 = 0.5.
    return lerp(get(prev), get(*next), span > 0.0f ? (time - prev.time) / span : 1.0f);
}

}  // namespace

Gradient::Gradient()
    : _colorKeys{{Color::White(), 0.0f}, {Color::White(), 1.0f}}, _alphaKeys{{1.0f, 0.0f}, {1.0f, 1.0f}} {}

Gradient::Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys, GradientMode mode)
    : _mode(mode) {
    SetKeys(std::move(colorKeys), std::move(alphaKeys));
}

Color Gradient::Evaluate(float time) const {
    Color c = Sample(
            _colorKeys, time, _mode, Color::White(), [](const GradientColorKey& k) { return k.color; },
            [](Color a, Color b, float t) { return Color::LerpUnclamped(a, b, t); });
    // Overwrites whatever alpha the colour keys carried, so only the alpha list decides opacity.
    c.a = Sample(
            _alphaKeys, time, _mode, 1.0f, [](const GradientAlphaKey& k) { return k.alpha; },
            [](float a, float b, float t) { return a + (b - a) * t; });
    return c;
}

void Gradient::SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys) {
    SetColorKeys(std::move(colorKeys));
    SetAlphaKeys(std::move(alphaKeys));
}

void Gradient::SetColorKeys(std::vector<GradientColorKey> keys) {
    _colorKeys = std::move(keys);
    SortByTime(_colorKeys);
}

void Gradient::SetAlphaKeys(std::vector<GradientAlphaKey> keys) {
    _alphaKeys = std::move(keys);
    SortByTime(_alphaKeys);
}

// Times and alphas must match exactly, while colours use the tolerance of Color's own comparison.
bool operator==(const Gradient& a, const Gradient& b) {
    if (a._mode != b._mode || a._colorKeys.size() != b._colorKeys.size() || a._alphaKeys.size() != b._alphaKeys.size())
        return false;
    for (std::size_t i = 0; i < a._colorKeys.size(); ++i)
        if (a._colorKeys[i].time != b._colorKeys[i].time || a._colorKeys[i].color != b._colorKeys[i].color)
            return false;
    for (std::size_t i = 0; i < a._alphaKeys.size(); ++i)
        if (a._alphaKeys[i].time != b._alphaKeys[i].time || a._alphaKeys[i].alpha != b._alphaKeys[i].alpha)
            return false;
    return true;
}

}  // namespace engine
