/*
 * Reassembles a chunked text by asking for one key at a time. PullAsChunks() fills a PullOperation
 * and starts its steps; Step() requests the descriptor and then the chunks, and each completion
 * stores its answer, advances next and asks for another step. Success and failure both end in
 * Finish(), which closes the operation and reports to the caller.
 */
#include "dev_tools/remote_data/ChunksPullRemoteDataHelper.h"

#include <memory>
#include <string>

#include "dev_tools/remote_data/ChunksDataDescriptor.h"
#include "dev_tools/remote_data/RemoteDataFormatError.h"
#include "dev_tools/remote_data/detail/SequentialSteps.h"

namespace DevTools::RemoteData {

namespace {

// One chunked pull; like a push, it keeps its own copies of the actions and lives in its pending completion.
struct PullOperation : std::enable_shared_from_this<PullOperation> {
    PullRemoteDataRequest request;
    PullCompletion onComplete;
    ChunksPullRemoteDataHelper::PullAction pull;
    DescriptorKeyGenerator descriptorKey;
    ChunkKeyGenerator chunkKey;
    int maxChunks = 0;  // the most chunks a descriptor may announce
    int count = -1;     // chunks the descriptor announces; -1 until it is read
    int next = -1;      // -1: the descriptor, then the chunk index
    std::string joined;
    bool done = false;
    // The lambda holds this, so an operation must stay where make_shared put it; a copy would
    // drive the original's steps.
    detail::SequentialSteps steps{[this] { Step(); }};

    void Finish(bool success, std::string error) {
        // Set before the callback runs, so a late completion or a further step finds the operation
        // closed.
        done = true;
        auto response = PullRemoteDataResponse::GenerateFromRequest(request, success, std::move(error));
        // The text is handed over on success alone; chunks joined before a failure are not
        // reported.
        if (success) response.Data = std::move(joined);
        if (auto callback = std::move(onComplete)) callback(response);
    }

    void Step() {
        if (done) return;
        const int index = next;
        // Until the descriptor is read, next and count are both -1, so without the first test the
        // pull would finish at once. A count of 0 finishes at index 0 with an empty text.
        if (index >= 0 && index >= count) {
            Finish(true, {});
            return;
        }
        PullRemoteDataRequest part{request.AppId,
                                   index < 0 ? descriptorKey(request.DataKey) : chunkKey(request.DataKey, index)};
        pull(part, [self = shared_from_this(), index](const PullRemoteDataResponse& response) {
            if (self->done) return;
            if (!response.Success) {
                self->Finish(false, index < 0 ? "Pull descriptor error => " + response.ErrorMessage
                                              : "Pull data chunk #" + std::to_string(index) + " error => " +
                                                        response.ErrorMessage);
                return;
            }
            if (index < 0) {
                // A descriptor that does not read fails the pull here rather than escaping from the callback, so
                // the caller always hears back.
                try {
                    self->count = ChunksDataDescriptor::FromJson(response.Data, self->maxChunks).DataChunksAmount;
                } catch (const RemoteDataFormatError& e) {
                    self->Finish(false, std::string("Pull descriptor error => ") + e.what());
                    return;
                }
            } else {
                // joined never exceeds the limit, so the subtraction cannot wrap. With 16,000,000
                // characters joined, 4,000,000 more still fit and 4,000,001 fail.
                if (response.Data.size() > ChunksDataDescriptor::MaxJoinedLength - self->joined.size()) {
                    self->Finish(false, "Pull data chunk #" + std::to_string(index) +
                                                " error => the value grows past " +
                                                std::to_string(ChunksDataDescriptor::MaxJoinedLength) + " characters");
                    return;
                }
                self->joined += response.Data;
            }
            ++self->next;
            // Goes through steps instead of calling Step() directly, so a provider that answers at
            // once does not add stack frames for each chunk.
            self->steps.Next();
        });
    }
};

}  // namespace

// chunkSize must not be larger than the one used to push: 3,000,000 characters pushed in chunks of
// 1,000 make 3,001 chunks, which the limit of 2,001 computed from 10,000 refuses.
ChunksPullRemoteDataHelper::ChunksPullRemoteDataHelper(PullAction pull, DescriptorKeyGenerator descriptorKey,
                                                       ChunkKeyGenerator chunkKey, std::size_t chunkSize)
    : _pull(std::move(pull)),
      _descriptorKey(std::move(descriptorKey)),
      _chunkKey(std::move(chunkKey)),
      _maxChunks(ChunksDataDescriptor::MaxDataChunksAmount(chunkSize)) {}

void ChunksPullRemoteDataHelper::PullAsChunks(const PullRemoteDataRequest& request, PullCompletion onComplete) const {
    auto op = std::make_shared<PullOperation>();
    op->request = request;
    op->onComplete = std::move(onComplete);
    op->pull = _pull;
    op->descriptorKey = _descriptorKey;
    op->chunkKey = _chunkKey;
    op->maxChunks = _maxChunks;
    op->steps.Next();
}

}  // namespace DevTools::RemoteData
