#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <type_traits>

#include "engine/core/Object.h"
#include "engine/core/detail/HandleTable.h"

namespace engine {

/// Thrown when a null or destroyed Ref is dereferenced; hook wrappers log it like any other exception.
class MissingReferenceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Weak handle to an engine object (or an interface it implements). Reads as null once the object is destroyed,
/// even after its memory and its handle slot are reused. Cheap to copy; main thread only.
template <class T>
class Ref {
public:
    /// Null handle.
    Ref() = default;
    /// Null handle.
    Ref(std::nullptr_t) {}  // NOLINT: implicit by design
    /// Handle to object (nullptr or a destroyed object gives a null handle).
    Ref(T* object) { Bind(object); }  // NOLINT: implicit by design
    /// Widening conversion (Ref<Derived> to Ref<Base>).
    template <class U>
    requires(std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>)
            Ref(const Ref<U>& other)  // NOLINT: implicit by design
        : _object(other._object), _index(other._index), _generation(other._generation) {}

    /// The object, or nullptr when unset or destroyed.
    T* Get() const { return detail::HandleTable::IsAlive(_index, _generation) ? _object : nullptr; }
    /// True while the object lives.
    explicit operator bool() const { return Get() != nullptr; }
    /// Member access; throws MissingReferenceError when null.
    T* operator->() const { return Checked(); }
    /// Dereference; throws MissingReferenceError when null.
    T& operator*() const { return *Checked(); }
    /// Handle to the same object as another type (dynamic_cast); null when it is not one.
    template <class U>
    Ref<U> As() const {
        return Ref<U>(dynamic_cast<U*>(Get()));
    }
    /// Forgets the object.
    void Reset() { *this = Ref(); }

    /// Equal when both are null (destroyed counts as null) or both name the same live object.
    template <class U>
    bool operator==(const Ref<U>& other) const {
        return LiveObject() == other.LiveObject();
    }
    /// Compares with a raw pointer.
    bool operator==(const T* other) const { return Get() == other; }
    /// True when null.
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }

    /// The engine object behind the handle, or nullptr.
    Object* LiveObject() const { return detail::HandleTable::Lookup(_index, _generation); }
    /// Slot index (for hashing); 0 when unset.
    std::uint32_t Index() const { return _index; }
    /// Slot generation (for hashing).
    std::uint32_t Generation() const { return _generation; }

private:
    template <class>
    friend class Ref;

    void Bind(T* object) {
        if (!object) return;
        const Object* base;
        if constexpr (std::is_base_of_v<Object, std::remove_cv_t<T>>) {
            base = object;
        } else {
            base = dynamic_cast<const Object*>(object);
        }
        if (!base || base->_destroyed) return;
        _object = object;
        _index = base->_handleIndex;
        _generation = base->_handleGeneration;
    }
    T* Checked() const {
        T* p = Get();
        if (!p) throw MissingReferenceError("the referenced object is null or has been destroyed");
        return p;
    }

    T* _object = nullptr;
    std::uint32_t _index = 0;
    std::uint32_t _generation = 0;
};

}  // namespace engine

/// Hash by handle identity; a destroyed object's handle keeps its hash although it compares equal to null.
template <class T>
struct std::hash<engine::Ref<T>> {
    std::size_t operator()(const engine::Ref<T>& r) const noexcept {
        return std::hash<std::uint64_t>{}((std::uint64_t{r.Index()} << 32) | r.Generation());
    }
};
