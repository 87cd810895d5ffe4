#pragma once
#include <memory>
#include <mutex>
#include <vector>

namespace Services {

/// An object the kit disposes when its scene object goes away.
class IDisposable {
public:
    virtual ~IDisposable() = default;
    /// Releases what the object holds.
    virtual void Dispose() = 0;
};

/// Disposes registered objects when the kit goes away.
class ILifecycleManager {
public:
    virtual ~ILifecycleManager() = default;
    /// Registers an object.
    virtual void AddDisposable(std::shared_ptr<IDisposable> disposable) = 0;
    /// Disposes the objects in registration order, then forgets them; a failure stops and propagates.
    virtual void Dispose() = 0;
};

/// The kit's lifecycle manager.
class LifecycleManager final : public ILifecycleManager {
public:
    void AddDisposable(std::shared_ptr<IDisposable> disposable) override;
    void Dispose() override;
    /// Number of registered objects.
    size_t Count() const;

private:
    mutable std::mutex _mutex;
    std::vector<std::shared_ptr<IDisposable>> _disposables;
};

}  // namespace Services
