#pragma once

#include <stdexcept>
#include <vector>

#include "core/utils/CircularFixedQueue.h"

namespace Game::Utils {

/// Fixed-capacity double-ended ring buffer that owns its values; pushing into a full queue drops
/// the item at the far end.
template <typename T>
class CircularQueue {
public:
    /// A queue of maxSize (at least 1) default values, starting at the middle slot.
    explicit CircularQueue(int maxSize) {
        // A zero capacity would make every slot computation divide by zero.
        if (maxSize < 1) throw std::invalid_argument("CircularQueue needs a capacity of at least one");
        _array.assign(static_cast<std::size_t>(maxSize), T{});
        _startIdx = maxSize / 2;
    }

    /// Capacity.
    int MaxSize() const { return static_cast<int>(_array.size()); }
    /// Number of live items.
    int Length() const { return _itemCount; }
    /// Item 0, or a default value when empty.
    T First() const { return _itemCount > 0 ? _array[Slot(0)] : T{}; }
    /// The last item, or a default value when empty.
    T Last() const { return _itemCount > 0 ? _array[Slot(_itemCount - 1)] : T{}; }
    /// Item idx; throws std::out_of_range outside 0..Length()-1.
    const T& Get(int idx) const { return _array[Checked(idx)]; }
    /// Item idx; throws std::out_of_range outside 0..Length()-1.
    const T& operator[](int idx) const { return Get(idx); }
    /// Item idx, writable; throws std::out_of_range outside 0..Length()-1.
    T& operator[](int idx) { return _array[Checked(idx)]; }
    /// Stores value at queue index idx; throws std::out_of_range outside 0..Length()-1.
    void Set(int idx, T value) { _array[Checked(idx)] = std::move(value); }

    /// Stores value in a new front slot, dropping the back item when full.
    void PushFront(T value) {
        _startIdx = detail::PosMod(_startIdx - 1, MaxSize());
        if (_itemCount < MaxSize()) ++_itemCount;
        _array[static_cast<std::size_t>(_startIdx)] = std::move(value);
    }
    /// Stores value in a new back slot, dropping the front item when full.
    void PushBack(T value) {
        const int slot = detail::PosMod(_startIdx + _itemCount, MaxSize());
        if (_itemCount == MaxSize()) {
            _startIdx = detail::PosMod(_startIdx + 1, MaxSize());
        } else {
            ++_itemCount;
        }
        _array[static_cast<std::size_t>(slot)] = std::move(value);
    }

    /// Backing slot of queue index q.
    int ComputeBackingArrayIdx(int q) const { return Slot(q); }
    /// Empties the queue, restarts at slot 0 and resets every slot to the default value.
    void Clear() {
        _startIdx = 0;
        _itemCount = 0;
        for (T& v : _array) v = T{};
    }
    /// The default value of T.
    static T GetDefaultValue() { return T{}; }
    /// x mod m, made non-negative.
    static constexpr int PosMod(int x, int m) { return detail::PosMod(x, m); }

private:
    int Slot(int q) const { return detail::PosMod(q + _startIdx, MaxSize()); }
    std::size_t Checked(int idx) const {
        if (idx < 0 || idx >= _itemCount) detail::ThrowQueueIndex(idx, _itemCount);
        return static_cast<std::size_t>(Slot(idx));
    }

    std::vector<T> _array;
    int _startIdx = 0;
    int _itemCount = 0;
};

}  // namespace Game::Utils
