/*
 * Builds lists of distinct random ints by drawing and throwing away repeats. A hash set remembers
 * what has been drawn, and the vector keeps the order of first appearance. Overloads without a
 * generator seed a fresh one and pass it on; those given one advance the caller's generator, so a
 * fixed seed repeats the same draws.
 */
#include "core/utils/quendal/RandomUtils.h"

#include <climits>
#include <cstdint>
#include <string>
#include <unordered_set>
#include <utility>

namespace Quendal::Utils {

namespace {

std::mt19937 PlatformSeeded() {
    std::random_device device;
    return std::mt19937(device());
}

}  // namespace

RandomUtils::RandomCountBiggerThanRange::RandomCountBiggerThanRange(int count_, int min_, int max_)
    : std::runtime_error("Count " + std::to_string(count_) + " was greater than assigned min " + std::to_string(min_) +
                         " max " + std::to_string(max_) + " range " +
                         std::to_string(static_cast<long long>(max_) - min_)),
      count(count_),
      min(min_),
      max(max_) {}

std::vector<int> RandomUtils::GenerateRandom(int count) {
    std::mt19937 generator = PlatformSeeded();
    return GenerateRandom(count, generator);
}

// INT_MAX - 1 is the highest value drawn. The draws already come in random order; the shuffle then
// uses further numbers from the same generator, so it also affects what a later call on it yields.
std::vector<int> RandomUtils::GenerateRandom(int count, std::mt19937& generator) {
    if (count <= 0) return {};
    std::uniform_int_distribution<int> draw(0, INT_MAX - 1);
    std::unordered_set<int> seen;
    std::vector<int> list;
    list.reserve(static_cast<std::size_t>(count));
    while (static_cast<int>(list.size()) < count) {
        const int v = draw(generator);
        if (seen.insert(v).second) list.push_back(v);
    }
    // Backward Fisher-Yates.
    for (std::size_t k = list.size(); k >= 2; --k) {
        // The upper bound includes k - 1, so an element may stay where it is.
        std::uniform_int_distribution<std::size_t> pick(0, k - 1);
        std::swap(list[pick(generator)], list[k - 1]);
    }
    return list;
}

// For count 0 this passes the range 0..-1: the check compares -1 < -1 and lets it through, and the
// empty list is returned before a distribution is built on reversed bounds.
std::vector<int> RandomUtils::GenerateNonRepeatingRandomIndexSequence(int count) {
    return GenerateNonRepeatingRandomIndexSequence(count, 0, count - 1);
}

std::vector<int> RandomUtils::GenerateNonRepeatingRandomIndexSequence(int count, int min, int max) {
    if (static_cast<long long>(max) - min < static_cast<long long>(count) - 1)
        throw RandomCountBiggerThanRange(count, min, max);
    std::mt19937 generator = PlatformSeeded();
    return GenerateNonRepeatingRandomIndexSequence(count, min, max, generator);
}

std::vector<int> RandomUtils::GenerateNonRepeatingRandomIndexSequence(int count, int min, int max,
                                                                      std::mt19937& generator) {
    // Widened to long long because max - min can overflow an int. Three values from 5..6 give 1 <
    // 2 and throw; from 5..7, 2 < 2 is false and the call goes on. Without this check the loop
    // below would never end.
    if (static_cast<long long>(max) - min < static_cast<long long>(count) - 1)
        throw RandomCountBiggerThanRange(count, min, max);
    std::vector<int> list;
    if (count <= 0) return list;
    list.reserve(static_cast<std::size_t>(count));
    std::unordered_set<int> seen;
    std::uniform_int_distribution<int> draw(min, max);
    // Repeats grow more frequent as the range fills up: a full permutation of 10 takes about 29
    // draws on average.
    while (static_cast<int>(list.size()) < count) {
        const int v = draw(generator);
        if (seen.insert(v).second) list.push_back(v);
    }
    return list;
}

}  // namespace Quendal::Utils
