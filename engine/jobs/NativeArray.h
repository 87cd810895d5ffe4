#pragma once

#include <atomic>
#include <cstddef>
#include <cstring>
#include <memory>
#include <new>
#include <span>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {

/// Lifetime class of a native allocation: Temp for one frame, TempJob for a few frames of jobs, Persistent for longer.
enum class Allocator { Temp, TempJob, Persistent };

/// Whether a new native array's memory is zeroed.
enum class NativeArrayOptions { ClearMemory, UninitializedMemory };

/// Fixed-length buffer of plain values that jobs share. Copies are views of the same buffer (cheap to capture in a job);
/// Dispose through any copy frees it for all. In debug builds, use after Dispose throws std::logic_error and an index
/// past the end throws std::out_of_range; release builds skip both checks.
template <typename T>
class NativeArray {
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>,
                  "NativeArray holds plain values only (trivially copyable and destructible)");

public:
    /// An array that was never created.
    NativeArray() = default;
    /// length values, zeroed unless options says UninitializedMemory.
    NativeArray(std::size_t length, Allocator allocator, NativeArrayOptions options = NativeArrayOptions::ClearMemory)
        : _block(std::make_shared<Block>(length, allocator)) {
        if (options == NativeArrayOptions::ClearMemory && length > 0)
            std::memset(static_cast<void*>(_block->data), 0, length * sizeof(T));
    }
    /// A copy of values.
    NativeArray(std::span<const T> values, Allocator allocator)
        : NativeArray(values.size(), allocator, NativeArrayOptions::UninitializedMemory) {
        if (!values.empty()) std::memcpy(_block->data, values.data(), values.size() * sizeof(T));
    }

    /// True between creation and Dispose.
    bool IsCreated() const { return _block && !_block->disposed.load(std::memory_order_acquire); }
    /// Number of elements; 0 once disposed.
    std::size_t Length() const { return IsCreated() ? _block->length : 0; }
    /// The allocator named at creation.
    Allocator AllocatorKind() const { return _block ? _block->allocator : Allocator::Persistent; }

    /// Element access.
    T& operator[](std::size_t index) const {
        Check();
#ifndef NDEBUG
        if (index >= _block->length)
            throw std::out_of_range("NativeArray index " + std::to_string(index) + " out of range 0.." +
                                    std::to_string(_block->length));
#endif
        return _block->data[index];
    }
    /// The elements as a span.
    std::span<T> AsSpan() const {
        Check();
        return {_block->data, _block->length};
    }
    /// First element.
    T* begin() const { return AsSpan().data(); }
    /// One past the last element.
    T* end() const {
        auto s = AsSpan();
        return s.data() + s.size();
    }
    /// Copies values in; their count must equal Length().
    void CopyFrom(std::span<const T> values) const {
        auto s = AsSpan();
        if (values.size() != s.size()) throw std::invalid_argument("NativeArray::CopyFrom: length mismatch");
        if (!values.empty()) std::memcpy(s.data(), values.data(), values.size() * sizeof(T));
    }
    /// The elements as a vector.
    std::vector<T> ToVector() const {
        auto s = AsSpan();
        return std::vector<T>(s.begin(), s.end());
    }
    /// Frees the buffer for every copy. Disposing twice, or an array never created, is a use-after-dispose error in debug builds.
    void Dispose() {
        Check();
        if (!_block || _block->disposed.exchange(true, std::memory_order_acq_rel)) return;
        _block->Free();
    }

private:
    struct Block {
        T* data = nullptr;
        std::size_t length = 0;
        Allocator allocator;
        std::atomic<bool> disposed{false};

        Block(std::size_t n, Allocator a) : length(n), allocator(a) {
            if (n > 0) data = static_cast<T*>(::operator new (n * sizeof(T), std::align_val_t{Alignment}));
        }
        ~Block() { Free(); }
        void Free() {
            if (data != nullptr) ::operator delete (data, std::align_val_t{Alignment});
            data = nullptr;
        }
        // Cache-line alignment: jobs writing neighbouring arrays do not share lines at the edges.
        static constexpr std::size_t Alignment = alignof(T) > 64 ? alignof(T) : 64;
    };

    void Check() const {
#ifndef NDEBUG
        if (!_block) throw std::logic_error("NativeArray used before it was created");
        if (_block->disposed.load(std::memory_order_acquire)) throw std::logic_error("NativeArray used after Dispose");
#endif
    }

    std::shared_ptr<Block> _block;
};

}  // namespace engine
