#pragma once

#include <memory>
#include <stdexcept>

#include "core/utils/detail/TypeName.h"
#include "engine/content/Resources.h"

namespace Quendal::Utils {

/// A packaged data asset of which exactly one exists among the resources, found on first use.
template <class T>
class SingletonAsset {
public:
    /// The one asset of type T; throws std::runtime_error when there are none or several.
    static std::shared_ptr<T> Instance() {
        FindInstance();
        return _instance;
    }
    /// True when the asset exists; throws like Instance.
    static bool Exists() {
        FindInstance();
        return _instance != nullptr;
    }
    /// Looks the asset up unless it is already known.
    static void FindInstance() {
        if (_instance) return;
        auto all = engine::Resources::LoadAll<T>("");
        if (all.size() > 1) throw std::runtime_error("There are multiple " + detail::TypeFullName<T>() + " instances!");
        if (all.empty()) throw std::runtime_error("No " + detail::TypeFullName<T>() + " instances exist!");
        _instance = all.front();
    }
    /// Forgets the cached asset (tests, content reloads).
    static void Reset() { _instance.reset(); }

protected:
    SingletonAsset() = default;

private:
    inline static std::shared_ptr<T> _instance;
};

}  // namespace Quendal::Utils
