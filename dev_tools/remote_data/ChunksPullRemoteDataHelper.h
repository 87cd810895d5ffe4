#pragma once

#include <cstddef>
#include <functional>

#include "dev_tools/remote_data/ChunkKeys.h"
#include "dev_tools/remote_data/IRemoteDataProvider.h"

namespace DevTools::RemoteData {

/// Reads a text stored as a descriptor and numbered chunks through a pull-one-key operation, one request at a time.
class ChunksPullRemoteDataHelper {
public:
    using PullAction = std::function<void(const PullRemoteDataRequest&, PullCompletion)>;

    /// chunkSize (characters) bounds the chunks a descriptor may announce (ChunksDataDescriptor::MaxDataChunksAmount).
    ChunksPullRemoteDataHelper(PullAction pull, DescriptorKeyGenerator descriptorKey, ChunkKeyGenerator chunkKey,
                               std::size_t chunkSize);
    /// Pulls the descriptor, then chunks 0 .. n-1, and completes once with the joined text. Failures:
    /// "Pull descriptor error => ..." (also for a descriptor that does not read) or "Pull data chunk #i error => ...".
    void PullAsChunks(const PullRemoteDataRequest& request, PullCompletion onComplete) const;

private:
    PullAction _pull;
    DescriptorKeyGenerator _descriptorKey;
    ChunkKeyGenerator _chunkKey;
    int _maxChunks;
};

}  // namespace DevTools::RemoteData
