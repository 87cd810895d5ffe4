#pragma once

#include <cstdint>
#include <vector>

namespace Quendal::Utils::Averaged {

/// Moving average over the last maxSamples samples of a value type that subclasses can add and divide.
template <typename T>
class Averaged {
public:
    /// An empty window of maxSamples (0..255) samples.
    explicit Averaged(std::uint8_t sampleCount) : maxSamples(sampleCount) {}
    virtual ~Averaged() = default;

    /// Appends x, dropping the oldest sample beyond maxSamples.
    void Sample(T x) {
        stack.push_back(x);
        if (stack.size() > maxSamples) stack.erase(stack.begin());
    }
    /// True once the window is full.
    bool EnoughSamples() const { return stack.size() >= maxSamples; }
    /// Mean of the kept samples; with none, zero divided by zero (NaN for float kinds).
    T GetAverage() const {
        T sum{};
        for (const T& s : stack) sum = Add(sum, s);
        return Divide(sum, static_cast<int>(stack.size()));
    }
    /// The mean when the window is full, else the newest sample when there are two or more, else zero.
    T GetAverageOrLastValIfNotSampled() const {
        if (EnoughSamples()) return GetAverage();
        if (stack.size() >= 2) return stack.back();
        return T{};
    }
    /// The kept samples, oldest first.
    const std::vector<T>& Samples() const { return stack; }
    /// The window size.
    std::uint8_t MaxSamples() const { return maxSamples; }

protected:
    /// a + b.
    virtual T Add(T a, T b) const = 0;
    /// a / b.
    virtual T Divide(T a, int b) const = 0;

    std::uint8_t maxSamples;
    std::vector<T> stack;
};

}  // namespace Quendal::Utils::Averaged
