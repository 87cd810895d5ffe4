#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace engine::detail {

/// The components a physics step calls in turn (joints, wheels), walked in place rather than copied each step.
/// One that leaves during a walk has its slot cleared, so it is skipped and the list is closed up when the
/// outermost walk ends; one that joins during a walk waits for the next.
template <class T>
class StepList {
public:
    void Add(T& item) {
        if (std::find(_items.begin(), _items.end(), &item) == _items.end()) _items.push_back(&item);
    }
    void Remove(T& item) {
        const auto it = std::find(_items.begin(), _items.end(), &item);
        if (it == _items.end()) return;
        if (_walks == 0) {
            _items.erase(it);
            return;
        }
        *it = nullptr;
        _cleared = true;
    }

    /// Calls f on each item listed when the walk starts and still listed when its turn comes. f may add or remove
    /// items and start another walk.
    template <class F>
    void ForEach(F&& f) {
        struct Walk {
            StepList& list;
            explicit Walk(StepList& l) : list(l) { ++list._walks; }
            ~Walk() {
                if (--list._walks == 0 && list._cleared) {
                    std::erase(list._items, nullptr);
                    list._cleared = false;
                }
            }
            Walk(const Walk&) = delete;
            Walk& operator=(const Walk&) = delete;
        } walk(*this);
        const std::size_t listed = _items.size();
        for (std::size_t i = 0; i < listed; ++i)
            if (T* item = _items[i]) f(*item);
    }

private:
    std::vector<T*> _items;  ///< null where an item left during a walk
    int _walks = 0;          ///< ForEach calls under way
    bool _cleared = false;
};

}  // namespace engine::detail
