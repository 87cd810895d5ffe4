/*
 * Keeps pairs in two hash maps, one per direction, so that either side finds the other in constant
 * time on average. Set writes both maps and refuses a pair that would give a value a second
 * partner, which keeps the maps mirror images of each other; each lookup therefore needs to read
 * just one of them. Both types must be copyable, hashable and comparable with ==, and streamable
 * for the error text.
 */
#pragma once

#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

namespace Game {

/// A one-to-one map readable in both directions.
template <class TFirst, class TSecond, class HashFirst = std::hash<TFirst>, class HashSecond = std::hash<TSecond>>
class BiDictionary {
public:
    /// Default comparers and messages.
    BiDictionary() = default;
    /// Own duplicate messages; "{0}" stands for the offending value.
    BiDictionary(std::string duplicateFirstErrorMessage, std::string duplicateSecondErrorMessage)
        : _duplicateFirstErrorMessage(std::move(duplicateFirstErrorMessage)),
          _duplicateSecondErrorMessage(std::move(duplicateSecondErrorMessage)) {}

    /// Adds the pair; std::invalid_argument when either side is already paired with another value.
    void Set(const TFirst& first, const TSecond& second) {
        // Both checks come before the first insertion, so a refused pair leaves the maps as they
        // were. With 1 and A paired, Set(1, B) fails the first check and Set(2, A) the second.
        auto a = _firstToSecond.find(first);
        if (a != _firstToSecond.end() && !(a->second == second))
            throw std::invalid_argument(Format(_duplicateFirstErrorMessage, first));
        auto b = _secondToFirst.find(second);
        if (b != _secondToFirst.end() && !(b->second == first))
            throw std::invalid_argument(Format(_duplicateSecondErrorMessage, second));
        // emplace leaves an existing key alone, so setting the same pair again changes nothing.
        _firstToSecond.emplace(first, second);
        _secondToFirst.emplace(second, first);
    }
    /// The second of first.
    bool TryGetByFirst(const TFirst& first, TSecond& second) const {
        auto it = _firstToSecond.find(first);
        // On a miss the output argument keeps its former value.
        if (it == _firstToSecond.end()) return false;
        second = it->second;
        return true;
    }
    /// The first of second.
    bool TryGetBySecond(const TSecond& second, TFirst& first) const {
        auto it = _secondToFirst.find(second);
        if (it == _secondToFirst.end()) return false;
        first = it->second;
        return true;
    }
    /// All first values.
    std::vector<TFirst> GetAllFirst() const {
        std::vector<TFirst> out;
        // The order is that of the hash map, not of insertion, and need not match the order of
        // GetAllSecond.
        for (const auto& [k, v] : _firstToSecond) out.push_back(k);
        return out;
    }
    /// All second values.
    std::vector<TSecond> GetAllSecond() const {
        std::vector<TSecond> out;
        for (const auto& [k, v] : _secondToFirst) out.push_back(k);
        return out;
    }
    /// Empties both directions.
    void Clear() {
        _firstToSecond.clear();
        _secondToFirst.clear();
    }

private:
    template <class T>
    static std::string Format(const std::string& pattern, const T& value) {
        std::ostringstream text;
        text << value;
        std::string out = pattern;
        // Just the first "{0}" is replaced; a message without one is used as it stands.
        const auto at = out.find("{0}");
        if (at != std::string::npos) out.replace(at, 3, text.str());
        return out;
    }

    std::unordered_map<TFirst, TSecond, HashFirst> _firstToSecond;
    std::unordered_map<TSecond, TFirst, HashSecond> _secondToFirst;
    std::string _duplicateFirstErrorMessage = "Duplicate item already exists for '{0}'.";
    std::string _duplicateSecondErrorMessage = "Duplicate item already exists for '{0}'.";
};

}  // namespace Game
