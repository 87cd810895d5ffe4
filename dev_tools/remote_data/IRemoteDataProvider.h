#pragma once

#include <functional>

#include "dev_tools/remote_data/RemoteDataRequests.h"

namespace DevTools::RemoteData {

/// Completion of a pull: called exactly once, with Success false and an ErrorMessage on failure.
using PullCompletion = std::function<void(const PullRemoteDataResponse&)>;
/// Completion of a push: called exactly once, with Success false and an ErrorMessage on failure.
using PushCompletion = std::function<void(const PushRemoteDataResponse&)>;

/// A cloud key-value store for texts. Completions come back on the main thread, possibly before the call returns.
class IRemoteDataProvider {
public:
    virtual ~IRemoteDataProvider() = default;
    /// Reads the text of (AppId, DataKey).
    virtual void Pull(const PullRemoteDataRequest& request, PullCompletion onComplete) = 0;
    /// Stores the text under (AppId, DataKey).
    virtual void Push(const PushRemoteDataRequest& request, PushCompletion onComplete) = 0;
};

}  // namespace DevTools::RemoteData
