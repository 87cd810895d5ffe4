/*
 * Hides a callable of unknown type behind a fixed call signature by pairing raw bytes with a
 * pointer to a table of three functions: invoke, move and destroy. The converting constructor
 * picks the table that fits the callable's type and size, and later calls, moves and destruction
 * go through it without knowing the type. A null table pointer marks the empty state, so the bytes
 * may be read only while the pointer is set. Moving hands the callable and its table to the target
 * and leaves the source empty.
 */
#pragma once

#include <cstddef>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

namespace engine {

template <class Signature, std::size_t Capacity = 48>
class InplaceFunction;

/// A move-only std::function that keeps callables of up to Capacity bytes (a lambda with a few handles and
/// indices, or a std::function) inside itself, so making one allocates nothing; a larger callable goes to the
/// heap as with std::function. For callbacks made every frame.
template <class R, class... Args, std::size_t Capacity>
class InplaceFunction<R(Args...), Capacity> {
public:
    InplaceFunction() noexcept = default;
    InplaceFunction(std::nullptr_t) noexcept {}  // NOLINT: implicit like std::function
    // The constraint keeps this template from competing with the move constructor, and removes it
    // for types that can't be invoked as an lvalue with Args and a result convertible to R.
    template <class F, class D = std::decay_t<F>,
              class = std::enable_if_t<!std::is_same_v<D, InplaceFunction> && std::is_invocable_r_v<R, D&, Args...>>>
    InplaceFunction(F&& f) {  // NOLINT: implicit like std::function
        if constexpr (std::is_pointer_v<D> || std::is_member_pointer_v<D> ||
                      std::is_same_v<D, std::function<R(Args...)>>) {
            if (!f) return;  // an empty function pointer or std::function makes an empty callback
        }
        if constexpr (kInline<D>) {
            ::new (static_cast<void*>(&_storage)) D(std::forward<F>(f));
            _ops = &InlineOps<D>::ops;
        } else {
            *reinterpret_cast<D**>(&_storage) = new D(std::forward<F>(f));
            _ops = &HeapOps<D>::ops;
        }
    }
    InplaceFunction(InplaceFunction&& other) noexcept { MoveFrom(other); }
    InplaceFunction& operator=(InplaceFunction&& other) noexcept {
        if (this != &other) {
            Reset();
            MoveFrom(other);
        }
        return *this;
    }
    InplaceFunction& operator=(std::nullptr_t) noexcept {
        Reset();
        return *this;
    }
    InplaceFunction(const InplaceFunction&) = delete;
    InplaceFunction& operator=(const InplaceFunction&) = delete;
    ~InplaceFunction() { Reset(); }

    explicit operator bool() const noexcept { return _ops != nullptr; }
    /// Calls the callable; throws std::bad_function_call when empty.
    R operator()(Args... args) const {
        if (!_ops) throw std::bad_function_call();
        // The cast lets a const wrapper run a callable that changes its own captures, such as a
        // mutable lambda.
        return _ops->invoke(const_cast<Storage*>(&_storage), std::forward<Args>(args)...);
    }

private:
    struct Storage {
        alignas(std::max_align_t) unsigned char bytes[Capacity];
    };
    struct Ops {
        R (*invoke)(Storage*, Args&&...);
        void (*move)(Storage* from, Storage* to) noexcept;
        void (*destroy)(Storage*) noexcept;
    };
    // A callable whose move may throw goes to the heap even when it fits, because the table's move
    // function is noexcept.
    template <class D>
    static constexpr bool kInline = sizeof(D) <= Capacity &&
                                    alignof(D) <= alignof(std::max_align_t) && std::is_nothrow_move_constructible_v<D>;
    template <class D>
    struct InlineOps {
        static D& Get(Storage* s) { return *std::launder(reinterpret_cast<D*>(s)); }
        static R Invoke(Storage* s, Args&&... args) { return std::invoke(Get(s), std::forward<Args>(args)...); }
        static void Move(Storage* from, Storage* to) noexcept {
            ::new (static_cast<void*>(to)) D(std::move(Get(from)));
            // The source object's life ends here, so the caller must clear the source's table
            // pointer without calling destroy on it.
            Get(from).~D();
        }
        static void Destroy(Storage* s) noexcept { Get(s).~D(); }
        static constexpr Ops ops{&Invoke, &Move, &Destroy};
    };
    template <class D>
    struct HeapOps {
        static D*& Get(Storage* s) { return *reinterpret_cast<D**>(s); }
        static R Invoke(Storage* s, Args&&... args) { return std::invoke(*Get(s), std::forward<Args>(args)...); }
        // Only the pointer is handed over; the callable keeps its heap address.
        static void Move(Storage* from, Storage* to) noexcept { *reinterpret_cast<D**>(to) = Get(from); }
        static void Destroy(Storage* s) noexcept { delete Get(s); }
        static constexpr Ops ops{&Invoke, &Move, &Destroy};
    };

    // Expects this wrapper to hold no callable: the move constructor starts empty and move
    // assignment calls Reset first.
    void MoveFrom(InplaceFunction& other) noexcept {
        if (!other._ops) return;
        other._ops->move(&other._storage, &_storage);
        _ops = std::exchange(other._ops, nullptr);
    }
    void Reset() noexcept {
        // The pointer is cleared before destroy runs, so a callable's destructor that reaches back
        // to this wrapper finds it empty.
        if (_ops) std::exchange(_ops, nullptr)->destroy(&_storage);
    }

    Storage _storage;
    const Ops* _ops = nullptr;
};

}  // namespace engine
