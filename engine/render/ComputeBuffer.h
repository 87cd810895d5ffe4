#pragma once

#include <cstddef>
#include <cstring>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {

/// A structured buffer for compute kernels: count elements of stride bytes, held on the CPU.
class ComputeBuffer {
public:
    /// Throws on a count or stride below 1.
    ComputeBuffer(int count, int stride) : _count(count), _stride(stride) {
        if (count < 1 || stride < 1)
            throw std::invalid_argument("ComputeBuffer needs a count and a stride of at least 1");
        _bytes.assign(static_cast<std::size_t>(count) * stride, std::byte{0});
    }
    /// Number of elements.
    int Count() const { return _count; }
    /// Bytes per element.
    int Stride() const { return _stride; }
    /// False after Release.
    bool IsValid() const { return !_bytes.empty(); }
    /// Frees the storage.
    void Release() {
        _bytes.clear();
        _bytes.shrink_to_fit();
    }

    /// Copies elements in from the start; throws when T's size is not the stride or the data does not fit.
    template <class T>
    void SetData(const std::vector<T>& data) {
        Check<T>(data.size());
        std::memcpy(_bytes.data(), data.data(), data.size() * sizeof(T));
    }
    /// Copies every element out; throws when T's size is not the stride.
    template <class T>
    void GetData(std::vector<T>& out) const {
        Check<T>(0);
        out.resize(_count);
        std::memcpy(out.data(), _bytes.data(), _bytes.size());
    }
    /// The elements for a kernel to read and write (distinct elements from distinct threads only).
    template <class T>
    std::span<T> As() {
        Check<T>(0);
        return {reinterpret_cast<T*>(_bytes.data()), static_cast<std::size_t>(_count)};
    }

private:
    template <class T>
    void Check(std::size_t n) const {
        if (!IsValid()) throw std::runtime_error("ComputeBuffer was released");
        if (sizeof(T) != static_cast<std::size_t>(_stride))
            throw std::invalid_argument("ComputeBuffer element of " + std::to_string(sizeof(T)) +
                                        " bytes does not match the stride " + std::to_string(_stride));
        if (n > static_cast<std::size_t>(_count)) throw std::invalid_argument("ComputeBuffer data does not fit");
    }

    int _count, _stride;
    std::vector<std::byte> _bytes;
};

}  // namespace engine
