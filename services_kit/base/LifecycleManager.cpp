/*
 * Keeps a mutex-guarded list of disposables. Disposal walks a copy of the list with the lock
 * released, so an item's Dispose may call back into the manager without deadlocking on the
 * non-recursive mutex.
 */
#include "services_kit/base/LifecycleManager.h"

namespace Services {

void LifecycleManager::AddDisposable(std::shared_ptr<IDisposable> disposable) {
    std::lock_guard guard(_mutex);
    _disposables.push_back(std::move(disposable));
}

void LifecycleManager::Dispose() {
    std::vector<std::shared_ptr<IDisposable>> items;
    {
        std::lock_guard guard(_mutex);
        items = _disposables;
    }
    for (auto& item : items)
        if (item) item->Dispose();  // a failure propagates and the list stays as it was
    std::lock_guard guard(_mutex);
    _disposables.clear();
}

size_t LifecycleManager::Count() const {
    std::lock_guard guard(_mutex);
    return _disposables.size();
}

}  // namespace Services
