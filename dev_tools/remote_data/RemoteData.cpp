/*
 * Puts a chain of reversible text steps between callers and a provider, and adds the application
 * id to each request. Set applies the steps in the order they were added and pushes the result,
 * while Get pulls the text and undoes them from last to first. A value therefore reads back only
 * through a chain that matches the one it was stored with.
 */
#include "dev_tools/remote_data/RemoteData.h"

#include <stdexcept>

#include "dev_tools/remote_data/RemoteDataFormatError.h"

namespace DevTools::RemoteData {

RemoteData::RemoteData(std::string applicationId, std::shared_ptr<IRemoteDataProvider> dataProvider)
    : _applicationId(std::move(applicationId)), _provider(std::move(dataProvider)) {
    // Refusing null here lets Set and Get use the provider without a check.
    if (!_provider) throw std::invalid_argument("RemoteData needs a data provider");
}

void RemoteData::AddSerializer(std::shared_ptr<IStringSerializer> serializer) {
    // Null is skipped, so the loops over the chain can call each step directly.
    if (serializer) _serializers.push_back(std::move(serializer));
}

void RemoteData::Set(std::string_view key, std::string_view value, std::function<void(bool)> onComplete) {
    std::string text(value);
    for (const auto& serializer : _serializers) text = serializer->Serialize(text);
    // The callback does not capture this, so the answer may arrive after the RemoteData is gone.
    _provider->Push(PushRemoteDataRequest{_applicationId, std::string(key), std::move(text)},
                    [onComplete = std::move(onComplete)](const PushRemoteDataResponse& response) {
                        if (onComplete) onComplete(response.Success);
                    });
}

void RemoteData::Get(std::string_view key, std::function<void(const std::string&)> onSuccess,
                     std::function<void(const std::string&)> onError) {
    // The chain is copied: a value read back is undone by the steps it was made with at the time of the request.
    _provider->Pull(PullRemoteDataRequest{_applicationId, std::string(key)},
                    [serializers = _serializers, onSuccess = std::move(onSuccess),
                     onError = std::move(onError)](const PullRemoteDataResponse& response) {
                        if (!response.Success) {
                            if (onError) onError(response.ErrorMessage);
                            return;
                        }
                        std::string text = response.Data;
                        try {
                            // With steps A then B the stored text is B(A(value)), so B has to be
                            // undone first.
                            for (auto it = serializers.rbegin(); it != serializers.rend(); ++it)
                                text = (*it)->Deserialize(text);
                        } catch (const RemoteDataFormatError& e) {
                            if (onError) onError(e.what());
                            return;
                        }
                        // Called outside the try block, so an exception from the caller's own code
                        // is not reported as a format error.
                        if (onSuccess) onSuccess(text);
                    });
}

}  // namespace DevTools::RemoteData
