#pragma once

#include <cstddef>
#include <deque>
#include <vector>

namespace engine {

/// A working list borrowed for one scope from a per-thread pool and given back empty, its storage kept: code that
/// copies a list every frame (to walk it while callbacks change the original) allocates nothing once the pool's
/// lists have grown. Nested scopes (a callback that runs the same code again) each borrow their own list, so the
/// scopes on one thread must end in reverse order of their start: never hold one across a coroutine suspension.
template <class T>
class ScratchVector {
public:
    ScratchVector() : _list(Borrow()) {}
    ~ScratchVector() {
        _list.clear();
        --State().depth;
    }
    ScratchVector(const ScratchVector&) = delete;
    ScratchVector& operator=(const ScratchVector&) = delete;

    std::vector<T>& operator*() { return _list; }
    std::vector<T>* operator->() { return &_list; }

private:
    struct Pool {
        std::deque<std::vector<T>> lists;  // a deque keeps the lists in place while deeper levels are added
        std::size_t depth = 0;
    };
    static Pool& State() {
        thread_local Pool pool;
        return pool;
    }
    static std::vector<T>& Borrow() {
        Pool& pool = State();
        if (pool.depth == pool.lists.size()) pool.lists.emplace_back();
        return pool.lists[pool.depth++];
    }

    std::vector<T>& _list;
};

}  // namespace engine
