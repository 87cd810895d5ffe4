#pragma once

#include <functional>
#include <utility>

#include "engine/core/Ref.h"

/// A look-up through a callback whose result is kept until that scene object is destroyed.
template <class T>
class Cacheable final {
public:
    /// Look-up that may find nothing (nullptr).
    using Callback = std::function<T*()>;

    /// Caches what callback finds; an empty callback always yields nullptr.
    explicit Cacheable(Callback callback = {}) : _callback(std::move(callback)) {}

    /// The cached object; runs the callback again while there is none or it was destroyed.
    T* Value() {
        if (T* cached = _value.Get()) return cached;
        _value = _callback ? engine::Ref<T>(_callback()) : engine::Ref<T>();
        return _value.Get();
    }

private:
    Callback _callback;
    engine::Ref<T> _value;
};

namespace Quendal::Utils {
using ::Cacheable;
}
