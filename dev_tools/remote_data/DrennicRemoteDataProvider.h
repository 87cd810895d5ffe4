#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "dev_tools/remote_data/ChunksRemoteDataHelper.h"
#include "dev_tools/remote_data/IDrennicClient.h"
#include "dev_tools/remote_data/IRemoteDataProvider.h"

namespace DevTools::RemoteData {

/// Remote store provider over the game back end: logs the device in with a custom id, then stores every value as a
/// descriptor and chunks of at most 10000 characters through the server functions "setData" and "getData".
/// Main thread only; the client's callbacks must come back there.
class DrennicRemoteDataProvider final : public IRemoteDataProvider,
                                        public std::enable_shared_from_this<DrennicRemoteDataProvider> {
public:
    /// Chunk size, in characters of the serialized text.
    static constexpr int MaxDataChunkSizeInBytes = 10000;

    /// A provider for the title and player id over client (DrennicClient::Get() when null).
    static std::shared_ptr<DrennicRemoteDataProvider> Create(std::string titleId, std::string playerId,
                                                             std::shared_ptr<IDrennicClient> client = nullptr);

    /// Logs in, then pulls the value as chunks; "Can't login to Drennic" when the log-in fails.
    void Pull(const PullRemoteDataRequest& request, PullCompletion onComplete) override;
    /// Logs in, then pushes the value as chunks; "Can't login to Drennic" when the log-in fails.
    void Push(const PushRemoteDataRequest& request, PushCompletion onComplete) override;

    /// Completes with true at once when the client is logged in, else sets the title and logs in.
    void LoginToDrennic(std::function<void(bool)> onComplete);
    /// Runs "getData" for one key; failures: "Null result", "Drennic error => " + the service's message,
    /// "getData failed => " + the answer's ErrorMessage when it says "Success": false, or why the answer does not read.
    void PullDataFromDrennic(const PullRemoteDataRequest& request, PullCompletion onComplete);
    /// Runs "setData" for one key; a failure carries the service's message alone.
    void PushDataToDrennic(const PushRemoteDataRequest& request, PushCompletion onComplete);

    const std::string& TitleId() const { return _titleId; }    ///< back-end title
    const std::string& PlayerId() const { return _playerId; }  ///< custom id of the log-in

private:
    DrennicRemoteDataProvider(std::string titleId, std::string playerId, std::shared_ptr<IDrennicClient> client);

    std::string _titleId;
    std::string _playerId;
    std::shared_ptr<IDrennicClient> _client;
    std::optional<ChunksRemoteDataHelper> _chunks;
};

}  // namespace DevTools::RemoteData
