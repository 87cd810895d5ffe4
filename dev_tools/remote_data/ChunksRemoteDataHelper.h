#pragma once

#include <cstddef>

#include "dev_tools/remote_data/ChunksPullRemoteDataHelper.h"
#include "dev_tools/remote_data/ChunksPushRemoteDataHelper.h"

namespace DevTools::RemoteData {

/// Chunked values over a provider's single-key pull and push, with the standard descriptor and chunk keys.
class ChunksRemoteDataHelper {
public:
    ChunksRemoteDataHelper(std::size_t dataChunkSizeInBytes, ChunksPullRemoteDataHelper::PullAction pullAction,
                           ChunksPushRemoteDataHelper::PushAction pushAction);
    /// See ChunksPushRemoteDataHelper::PushAsChunks.
    void PushAsChunks(const PushRemoteDataRequest& request, PushCompletion onComplete) const {
        _push.PushAsChunks(request, std::move(onComplete));
    }
    /// See ChunksPullRemoteDataHelper::PullAsChunks.
    void PullAsChunks(const PullRemoteDataRequest& request, PullCompletion onComplete) const {
        _pull.PullAsChunks(request, std::move(onComplete));
    }

private:
    ChunksPullRemoteDataHelper _pull;
    ChunksPushRemoteDataHelper _push;
};

}  // namespace DevTools::RemoteData
