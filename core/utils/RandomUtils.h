#pragma once

#include <algorithm>
#include <span>
#include <stdexcept>
#include <vector>

#include "engine/content/EnumNames.h"
#include "engine/math/Random.h"

/// The game's random pickers, drawing from the engine's shared generator (integer ranges exclude the upper end).
class RandomUtils {
public:
    /// Element at a uniform index; throws std::out_of_range for an empty array.
    template <typename T>
    static const T& GetRandom(std::span<const T> array) {
        if (array.empty()) throw std::out_of_range("GetRandom needs at least one element");
        return array[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(array.size())))];
    }
    /// Element at a uniform index written to index; empty (default) for no elements; element 0 without a draw
    /// for one. index is 0 unless a draw happened.
    template <typename T>
    static T GetRandomObject(std::span<const T> objects, int& index) {
        index = 0;
        if (objects.empty()) return T{};
        if (objects.size() == 1) return objects[0];
        index = engine::Random::Range(0, static_cast<int>(objects.size()));
        return objects[static_cast<std::size_t>(index)];
    }
    /// GetRandomObject that redraws (up to 30 times) while the index equals lastIndex.
    template <typename T>
    static T GetRandomObjectNonRepeat(std::span<const T> objects, int lastIndex, int& index) {
        index = 0;
        if (objects.empty()) return T{};
        if (objects.size() == 1) return objects[0];
        const int n = static_cast<int>(objects.size());
        int i = engine::Random::Range(0, n);
        for (int redraw = 0; redraw < 30 && i == lastIndex; ++redraw) i = engine::Random::Range(0, n);
        index = i;
        return objects[static_cast<std::size_t>(i)];
    }
    /// GetRandomObject for value types (the default value for no elements).
    template <typename T>
    static T GetRandomStruct(std::span<const T> objects, int& index) {
        return GetRandomObject(objects, index);
    }
    /// A uniform value of the enum (declared with ENGINE_ENUM_NAMES); index is its place in ascending order.
    template <engine::NamedEnum E>
    static E GetRandomEnumValue(int& index) {
        return GetRandomEnumValue<E>(index, 0, static_cast<int>(engine::EnumNames<E>::All().size()));
    }
    /// A uniform value among places minIndex..maxIndex-1 of the enum's values in ascending order; throws
    /// std::out_of_range when that range leaves the values.
    template <engine::NamedEnum E>
    static E GetRandomEnumValue(int& index, int minIndex, int maxIndex) {
        index = 0;
        std::vector<E> values;
        for (const auto& entry : engine::EnumNames<E>::All()) values.push_back(entry.value);
        std::sort(values.begin(), values.end());
        if (values.empty()) return E{};
        if (values.size() == 1) return values[0];
        const int i = engine::Random::Range(minIndex, maxIndex);
        if (i < 0 || i >= static_cast<int>(values.size()))
            throw std::out_of_range("GetRandomEnumValue: index range outside the enum's values");
        index = i;
        return values[static_cast<std::size_t>(i)];
    }
};
