#pragma once

#include <random>
#include <stdexcept>
#include <vector>

namespace Quendal::Utils {

/// Random integer sequences, each call on its own generator seeded by the platform (or on a given one).
class RandomUtils {
public:
    /// Raised when more distinct values are asked for than a range holds.
    class RandomCountBiggerThanRange : public std::runtime_error {
    public:
        RandomCountBiggerThanRange(int count, int min, int max);
        int count, min, max;
        /// max - min.
        long long Range() const { return static_cast<long long>(max) - min; }
    };

    /// count distinct non-negative ints below the largest int, in random order; empty for count <= 0.
    static std::vector<int> GenerateRandom(int count);
    /// GenerateRandom on the given generator.
    static std::vector<int> GenerateRandom(int count, std::mt19937& generator);
    /// A random permutation of 0..count-1.
    static std::vector<int> GenerateNonRepeatingRandomIndexSequence(int count);
    /// count distinct ints of min..max (both included) in the order first drawn; throws
    /// RandomCountBiggerThanRange when the range holds fewer than count values.
    static std::vector<int> GenerateNonRepeatingRandomIndexSequence(int count, int min, int max);
    /// The same on the given generator.
    static std::vector<int> GenerateNonRepeatingRandomIndexSequence(int count, int min, int max,
                                                                    std::mt19937& generator);
};

}  // namespace Quendal::Utils
