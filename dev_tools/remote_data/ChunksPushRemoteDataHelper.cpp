/*
 * Splits a text into pieces and stores them one key at a time. PushAsChunks() prepares all pieces
 * before the first request, so the descriptor can carry the final count; Step() then sends what
 * next points to, and the completion either advances next or ends the push through Finish().
 * Chunks left from a longer earlier value are not removed, but a pull stops at the new count.
 */
#include "dev_tools/remote_data/ChunksPushRemoteDataHelper.h"

#include <memory>
#include <string>
#include <vector>

#include "dev_tools/remote_data/ChunksDataDescriptor.h"
#include "dev_tools/remote_data/StringUtils.h"
#include "dev_tools/remote_data/detail/SequentialSteps.h"

namespace DevTools::RemoteData {

namespace {

// One chunked push. It keeps copies of the helper's actions, so it may outlive the helper; the pending request's
// completion holds it alive.
struct PushOperation : std::enable_shared_from_this<PushOperation> {
    PushRemoteDataRequest request;
    PushCompletion onComplete;
    ChunksPushRemoteDataHelper::PushAction push;
    DescriptorKeyGenerator descriptorKey;
    ChunkKeyGenerator chunkKey;
    std::vector<std::string> pieces;
    int next = -1;  // -1: the descriptor, then the chunk index
    bool done = false;
    detail::SequentialSteps steps{[this] { Step(); }};

    void Finish(bool success, std::string error) {
        done = true;
        // Moved to a local, so what the callback captured is released once it returns; an empty
        // callback is skipped.
        if (auto callback = std::move(onComplete))
            callback(PushRemoteDataResponse::GenerateFromRequest(request, success, std::move(error)));
    }

    void Step() {
        if (done) return;
        const int index = next;
        // The cast matters: compared with the unsigned size, -1 would become a huge number and end
        // the push before the descriptor is sent. An empty text has no pieces, so it finishes
        // right after a descriptor with 0.
        if (index >= static_cast<int>(pieces.size())) {
            Finish(true, {});
            return;
        }
        PushRemoteDataRequest part{request.AppId, {}, {}};
        if (index < 0) {
            part.DataKey = descriptorKey(request.DataKey);
            part.Data = ChunksDataDescriptor{static_cast<int>(pieces.size())}.ToJson();
        } else {
            part.DataKey = chunkKey(request.DataKey, index);
            part.Data = pieces[static_cast<std::size_t>(index)];
        }
        push(part, [self = shared_from_this(), index](const PushRemoteDataResponse& response) {
            if (self->done) return;
            if (!response.Success) {
                self->Finish(false, index < 0 ? "Push descriptor error => " + response.ErrorMessage
                                              : "Push data chunk #" + std::to_string(index) + " error => " +
                                                        response.ErrorMessage);
                return;
            }
            ++self->next;
            self->steps.Next();
        });
    }
};

}  // namespace

ChunksPushRemoteDataHelper::ChunksPushRemoteDataHelper(std::size_t chunkSize, PushAction push,
                                                       DescriptorKeyGenerator descriptorKey, ChunkKeyGenerator chunkKey)
    : _chunkSize(chunkSize),
      _push(std::move(push)),
      _descriptorKey(std::move(descriptorKey)),
      _chunkKey(std::move(chunkKey)) {}

void ChunksPushRemoteDataHelper::PushAsChunks(const PushRemoteDataRequest& request, PushCompletion onComplete) const {
    auto op = std::make_shared<PushOperation>();
    op->request = request;
    op->onComplete = std::move(onComplete);
    op->push = _push;
    op->descriptorKey = _descriptorKey;
    op->chunkKey = _chunkKey;
    // A chunk size of 0 makes SplitBySize throw std::invalid_argument, which leaves this call
    // without onComplete having run.
    op->pieces = StringUtils::SplitBySize(request.Data, _chunkSize);
    // Comes last, because a synchronous provider runs further steps, perhaps the whole push,
    // inside this call.
    op->steps.Next();
}

}  // namespace DevTools::RemoteData
