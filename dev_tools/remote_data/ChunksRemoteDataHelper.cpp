/*
 * Joins the pull and push helpers under one chunk size and one pair of key functions, so a pull
 * looks for the keys a push wrote.
 */
#include "dev_tools/remote_data/ChunksRemoteDataHelper.h"

namespace DevTools::RemoteData {

ChunksRemoteDataHelper::ChunksRemoteDataHelper(std::size_t dataChunkSizeInBytes,
                                               ChunksPullRemoteDataHelper::PullAction pullAction,
                                               ChunksPushRemoteDataHelper::PushAction pushAction)
    : _pull(std::move(pullAction), DescriptorKey, ChunkKey, dataChunkSizeInBytes),
      _push(dataChunkSizeInBytes, std::move(pushAction), DescriptorKey, ChunkKey) {}

}  // namespace DevTools::RemoteData
