#pragma once

#include <span>
#include <utility>
#include <vector>

#include "engine/math/Random.h"

/// Shuffle, append and find over lists.
class CollectionUtils {
public:
    /// Shuffles in place (forward Fisher-Yates, engine's shared generator); fewer than two elements draw nothing.
    template <typename T>
    static void Shuffle(std::vector<T>& list) {
        const int count = static_cast<int>(list.size());
        for (int i = 0; i < count - 1; ++i) {
            const int j = engine::Random::Range(i, count);
            std::swap(list[static_cast<std::size_t>(i)], list[static_cast<std::size_t>(j)]);
        }
    }
    /// A new array of array's elements followed by items'.
    template <typename T>
    static std::vector<T> AppendAll(std::span<const T> array, std::span<const T> items) {
        std::vector<T> out(array.begin(), array.end());
        out.insert(out.end(), items.begin(), items.end());
        return out;
    }
    /// Index of the first element the selector accepts (called in order, up to the match); -1 when none.
    template <typename T, typename Selector>
    static int FirstIndexOf(std::span<const T> list, Selector&& selector) {
        for (std::size_t i = 0; i < list.size(); ++i)
            if (selector(list[i])) return static_cast<int>(i);
        return -1;
    }
};
