#pragma once

#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>

namespace Game::Utils {

namespace detail {

/// x mod m, made non-negative.
constexpr int PosMod(int x, int m) {
    const int r = x % m;
    return r < 0 ? r + m : r;
}

[[noreturn]] inline void ThrowQueueIndex(int idx, int count) {
    throw std::out_of_range("Index: " + std::to_string(idx) + ", items in queue: " + std::to_string(count));
}

template <typename T>
struct IsPointerLike : std::is_pointer<T> {};
template <typename T>
struct IsPointerLike<std::shared_ptr<T>> : std::true_type {};
template <typename T, typename D>
struct IsPointerLike<std::unique_ptr<T, D>> : std::true_type {};

}  // namespace detail

/// Fixed-capacity double-ended ring buffer over an array the caller creates and fills. It stores
/// nothing itself: pushes hand out the element already in the reserved slot for the caller to
/// overwrite, so a pool of records is reused without allocation. Pushing into a full queue drops
/// the item at the far end. The caller's array must outlive the queue.
template <typename T>
class CircularFixedQueue {
public:
    /// Works over array, whose length is the capacity (at least 1); the first items go to the middle slot.
    explicit CircularFixedQueue(std::span<T> array) : _array(array) {
        // A zero capacity would make every slot computation divide by zero.
        if (_array.empty()) throw std::invalid_argument("CircularFixedQueue needs an array of at least one element");
        _startIdx = static_cast<int>(_array.size()) / 2;
    }

    /// The caller's array.
    std::span<T> BackingArray() const { return _array; }
    /// Capacity: the array's length.
    int MaxSize() const { return static_cast<int>(_array.size()); }
    /// Number of live items.
    int Length() const { return _itemCount; }
    /// Item 0, or a default value when empty.
    T First() const { return _itemCount > 0 ? _array[Slot(0)] : T{}; }
    /// The last item, or a default value when empty.
    T Last() const { return _itemCount > 0 ? _array[Slot(_itemCount - 1)] : T{}; }
    /// Item idx; throws std::out_of_range outside 0..Length()-1.
    T& Get(int idx) const { return _array[Checked(idx)]; }
    /// Item idx; throws std::out_of_range outside 0..Length()-1.
    T& operator[](int idx) const { return Get(idx); }
    /// Item idx for the caller to overwrite; throws std::out_of_range outside 0..Length()-1.
    T& SetObtain(int idx) const { return _array[Checked(idx)]; }

    /// Reserves a new front slot (dropping the back item when full) and returns its element.
    T& PushFrontObtain() {
        _startIdx = detail::PosMod(_startIdx - 1, MaxSize());
        if (_itemCount < MaxSize()) ++_itemCount;
        return _array[_startIdx];
    }
    /// Reserves a new back slot (dropping the front item when full) and returns its element.
    T& PushBackObtain() {
        const int slot = detail::PosMod(_startIdx + _itemCount, MaxSize());
        if (_itemCount == MaxSize()) {
            _startIdx = detail::PosMod(_startIdx + 1, MaxSize());
        } else {
            ++_itemCount;
        }
        return _array[slot];
    }

    /// Queue index of the first backing slot (in backing order, live or not) holding the very same
    /// object as x: for pointer types the same pointee, otherwise the same element; -1 when none.
    /// The index may be Length() or more for a slot outside the live items.
    int IndexOfIdentity(const T& x) const {
        for (int b = 0; b < MaxSize(); ++b) {
            bool same;
            if constexpr (detail::IsPointerLike<T>::value) {
                same = _array[b] == x;
            } else {
                same = std::addressof(_array[b]) == std::addressof(x);
            }
            if (same) return ComputeQueueIdx(b);
        }
        return -1;
    }
    /// Queue index of the first backing slot (live or not) whose element equals x; -1 when none.
    int IndexOfEquality(const T& x) const {
        for (int b = 0; b < MaxSize(); ++b)
            if (_array[b] == x) return ComputeQueueIdx(b);
        return -1;
    }
    /// Exchanges the elements at queue indexes i and j (taken modulo the capacity, unchecked).
    void Swap(int i, int j) {
        const int a = Slot(i), b = Slot(j);
        if (a != b) std::swap(_array[a], _array[b]);
    }
    /// Backing slot of queue index q.
    int ComputeBackingArrayIdx(int q) const { return Slot(q); }
    /// Queue index of backing slot b.
    int ComputeQueueIdx(int b) const { return detail::PosMod(b - _startIdx, MaxSize()); }
    /// Empties the queue and restarts at slot 0; the elements stay as they are.
    void Clear() {
        _startIdx = 0;
        _itemCount = 0;
    }
    /// The default value of T.
    static T GetDefaultValue() { return T{}; }
    /// x mod m, made non-negative.
    static constexpr int PosMod(int x, int m) { return detail::PosMod(x, m); }

private:
    int Slot(int q) const { return detail::PosMod(q + _startIdx, MaxSize()); }
    int Checked(int idx) const {
        if (idx < 0 || idx >= _itemCount) detail::ThrowQueueIndex(idx, _itemCount);
        return Slot(idx);
    }

    std::span<T> _array;
    int _startIdx = 0;
    int _itemCount = 0;
};

}  // namespace Game::Utils
