#pragma once

#include <cstddef>
#include <functional>

#include "dev_tools/remote_data/ChunkKeys.h"
#include "dev_tools/remote_data/IRemoteDataProvider.h"

namespace DevTools::RemoteData {

/// Stores a text as a descriptor and numbered chunks through a push-one-key operation, one request at a time.
class ChunksPushRemoteDataHelper {
public:
    using PushAction = std::function<void(const PushRemoteDataRequest&, PushCompletion)>;

    ChunksPushRemoteDataHelper(std::size_t chunkSize, PushAction push, DescriptorKeyGenerator descriptorKey,
                               ChunkKeyGenerator chunkKey);
    /// Pushes the descriptor, then chunk 0, 1 ... each after the previous one succeeded; completes once, with the
    /// request's own AppId and DataKey. A failure stops there: "Push descriptor error => ..." or
    /// "Push data chunk #i error => ...". A provider that completes synchronously does not deepen the stack.
    void PushAsChunks(const PushRemoteDataRequest& request, PushCompletion onComplete) const;

private:
    std::size_t _chunkSize;
    PushAction _push;
    DescriptorKeyGenerator _descriptorKey;
    ChunkKeyGenerator _chunkKey;
};

}  // namespace DevTools::RemoteData
