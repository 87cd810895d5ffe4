#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "dev_tools/remote_data/IRemoteDataProvider.h"
#include "dev_tools/remote_data/IStringSerializer.h"

namespace DevTools::RemoteData {

/// A cloud key-value store for texts: each value passes through the serializer chain and then to the provider.
/// Callbacks come back on the main thread; none of them throws for a remote failure or a value that does not read.
class RemoteData {
public:
    RemoteData(std::string applicationId, std::shared_ptr<IRemoteDataProvider> dataProvider);

    /// Appends a step to the chain: Set runs the steps in this order, Get undoes them in the reverse order.
    void AddSerializer(std::shared_ptr<IStringSerializer> serializer);
    /// Stores value under key; onComplete gets whether the provider stored it.
    void Set(std::string_view key, std::string_view value, std::function<void(bool)> onComplete);
    /// Reads the value of key: onSuccess with the text, or onError with the provider's message (or why the stored
    /// text does not read back).
    void Get(std::string_view key, std::function<void(const std::string&)> onSuccess,
             std::function<void(const std::string&)> onError);

    /// The application id sent with every request.
    const std::string& ApplicationId() const { return _applicationId; }

private:
    std::string _applicationId;
    std::shared_ptr<IRemoteDataProvider> _provider;
    std::vector<std::shared_ptr<IStringSerializer>> _serializers;
};

}  // namespace DevTools::RemoteData
