/*
 * Stores and fetches text values through a logged-in back-end client, with one server function
 * call per key. Pull and Push first go through LoginToDrennic, then hand the request to the chunk
 * helper, which calls back into PullDataFromDrennic or PushDataToDrennic for the descriptor and
 * the chunks. Failures come back as responses made from the request, so the caller's completion is
 * the one place to look for the outcome.
 */
#include "dev_tools/remote_data/DrennicRemoteDataProvider.h"

#include <iostream>

#include "dev_tools/remote_data/DrennicClient.h"
#include "engine/content/JsonMapper.h"

namespace DevTools::RemoteData {

namespace {

// Gives the server function's argument as compact JSON text, for example
// {"AppId":"salon","DataKey":"AutoConfigs_Descriptor"} for a pull.
template <class Record>
std::string ToJson(const Record& record) {
    engine::Json json;
    engine::JsonWriteContext context;
    engine::WriteJsonValue(json, record, context);
    return json.dump();
}

}  // namespace

DrennicRemoteDataProvider::DrennicRemoteDataProvider(std::string titleId, std::string playerId,
                                                     std::shared_ptr<IDrennicClient> client)
    : _titleId(std::move(titleId)), _playerId(std::move(playerId)), _client(std::move(client)) {
    // The default client is looked up once, here, so a later DrennicClient::Set does not change
    // the client of a provider that already exists.
    if (!_client) _client = DrennicClient::Get();
}

std::shared_ptr<DrennicRemoteDataProvider> DrennicRemoteDataProvider::Create(std::string titleId, std::string playerId,
                                                                             std::shared_ptr<IDrennicClient> client) {
    // The constructor is private, so std::make_shared could not reach it. The shared_ptr must
    // exist before the chunk helper is made, because the weak pointer below is taken from it.
    std::shared_ptr<DrennicRemoteDataProvider> provider(
            new DrennicRemoteDataProvider(std::move(titleId), std::move(playerId), std::move(client)));
    // The chunk operations hold these actions beyond a call: they reach the provider weakly, so an operation still
    // running when the provider goes away fails instead of touching it.
    std::weak_ptr<DrennicRemoteDataProvider> weak = provider;
    // The provider owns _chunks, so a strong pointer in these actions would form a cycle and the
    // provider would never be destroyed.
    provider->_chunks.emplace(
            MaxDataChunkSizeInBytes,
            [weak](const PullRemoteDataRequest& request, PullCompletion onComplete) {
                // The locked pointer also keeps the provider alive until the call it makes
                // returns.
                if (auto self = weak.lock())
                    self->PullDataFromDrennic(request, std::move(onComplete));
                else
                    onComplete(PullRemoteDataResponse::GenerateFromRequest(request, false, "The provider is gone"));
            },
            [weak](const PushRemoteDataRequest& request, PushCompletion onComplete) {
                if (auto self = weak.lock())
                    self->PushDataToDrennic(request, std::move(onComplete));
                else
                    onComplete(PushRemoteDataResponse::GenerateFromRequest(request, false, "The provider is gone"));
            });
    return provider;
}

void DrennicRemoteDataProvider::LoginToDrennic(std::function<void(bool)> onComplete) {
    // On this path onComplete runs before LoginToDrennic returns; otherwise it runs when the
    // client reports the log-in. Callers must cope with both.
    if (_client->IsClientLoggedIn()) {
        std::cout << "Already logged in to Drennic" << std::endl;
        onComplete(true);
        return;
    }
    // The title has to be set before the log-in starts. A client that is already logged in keeps
    // the title it has, since the branch above returns first.
    _client->SetTitleId(_titleId);
    _client->LoginWithCustomId(
            _playerId, /*createAccount=*/true,
            [onComplete] {
                std::cout << "Drennic login success" << std::endl;
                onComplete(true);
            },
            [onComplete](const DrennicError& error) {
                std::cerr << error.ErrorReport << std::endl;
                onComplete(false);
            });
}

void DrennicRemoteDataProvider::Pull(const PullRemoteDataRequest& request, PullCompletion onComplete) {
    // The strong self keeps the provider alive while the log-in is pending, as nothing else may
    // hold it by then. The lambda is mutable so that it can move onComplete on, which makes it
    // good for a single call.
    LoginToDrennic([self = shared_from_this(), request, onComplete = std::move(onComplete)](bool loggedIn) mutable {
        if (!loggedIn) {
            onComplete(PullRemoteDataResponse::GenerateFromRequest(request, false, "Can't login to Drennic"));
            return;
        }
        self->_chunks->PullAsChunks(request, std::move(onComplete));
    });
}

void DrennicRemoteDataProvider::Push(const PushRemoteDataRequest& request, PushCompletion onComplete) {
    LoginToDrennic([self = shared_from_this(), request, onComplete = std::move(onComplete)](bool loggedIn) mutable {
        if (!loggedIn) {
            onComplete(PushRemoteDataResponse::GenerateFromRequest(request, false, "Can't login to Drennic"));
            return;
        }
        self->_chunks->PushAsChunks(request, std::move(onComplete));
    });
}

void DrennicRemoteDataProvider::PullDataFromDrennic(const PullRemoteDataRequest& request, PullCompletion onComplete) {
    // Both callbacks copy the request and the completion and do not capture this, so an answer can
    // still be delivered after the provider has gone.
    _client->ExecuteFunction(
            "getData", ToJson(request), /*generatePlayStreamEvent=*/true,
            [request, onComplete](const DrennicFunctionResult& result) {
                // A call can succeed and still return nothing, as the pull of a key that was never
                // stored does; that is a failure here, not an empty text.
                if (!result.FunctionResult) {
                    onComplete(PullRemoteDataResponse::GenerateFromRequest(request, false, "Null result"));
                    return;
                }
                // An answer that is not the response record fails this key rather than escaping from the callback.
                engine::Json json;
                std::string error;
                // Valid JSON of another kind, such as an array, is refused too, because the field
                // lookup below needs an object. The parser's reason is added only when there is
                // one.
                if (!engine::TryParseJson(*result.FunctionResult, json, error) || !json.is_object()) {
                    onComplete(PullRemoteDataResponse::GenerateFromRequest(
                            request, false,
                            "getData answer is not a JSON object" + (error.empty() ? "" : ": " + error)));
                    return;
                }
                PullRemoteDataResponse response;
                engine::JsonReadContext context;
                // The record is read before the success check because the failure message below
                // takes its ErrorMessage.
                engine::ReadJsonValue(json, response, context);
                // The function itself may answer that it failed; an answer that does not say is a success.
                const auto success = json.find("Success");
                // The flag is looked up in the raw JSON because the record alone can't show
                // whether the answer held the field. {"Data":"x"} has no Success and passes, while
                // {"Success":false,"Data":"x"} fails even though it carries data.
                if (success != json.end() && success->is_boolean() && !success->get<bool>()) {
                    onComplete(PullRemoteDataResponse::GenerateFromRequest(
                            request, false,
                            "getData failed => " + (response.ErrorMessage.empty() ? std::string("no reason given")
                                                                                  : response.ErrorMessage)));
                    return;
                }
                // Set by hand, as an answer without the field must still count as a success.
                response.Success = true;
                onComplete(response);
            },
            [request, onComplete](const DrennicError& error) {
                // The full report goes to the error stream, while the response carries only the
                // short message.
                std::cerr << error.ErrorReport << std::endl;
                onComplete(PullRemoteDataResponse::GenerateFromRequest(request, false,
                                                                       "Drennic error => " + error.ErrorMessage));
            });
}

void DrennicRemoteDataProvider::PushDataToDrennic(const PushRemoteDataRequest& request, PushCompletion onComplete) {
    _client->ExecuteFunction(
            "setData", ToJson(request), /*generatePlayStreamEvent=*/true,
            [request, onComplete](const DrennicFunctionResult&) {
                onComplete(PushRemoteDataResponse::GenerateFromRequest(request, true));
            },
            [request, onComplete](const DrennicError& error) {
                std::cerr << error.ErrorReport << std::endl;
                // No prefix is added here, unlike in a pull: a service message "throttled" on the
                // descriptor reaches the caller as "Push descriptor error => throttled".
                onComplete(PushRemoteDataResponse::GenerateFromRequest(request, false, error.ErrorMessage));
            });
}

}  // namespace DevTools::RemoteData
