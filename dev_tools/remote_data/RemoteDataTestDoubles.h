#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "dev_tools/remote_data/IRemoteDataProvider.h"

namespace DevTools::RemoteData::test {

/// Single-key store that answers synchronously and records every key it was asked for; keys can be made to fail.
class MemoryKeyStore {
public:
    std::map<std::string, std::string> values;    ///< stored values by data key
    std::map<std::string, std::string> failures;  ///< data key -> error message
    std::vector<std::string> pushed, pulled;      ///< keys asked for, in order

    void Pull(const PullRemoteDataRequest& request, const PullCompletion& onComplete) {
        pulled.push_back(request.DataKey);
        if (auto it = failures.find(request.DataKey); it != failures.end()) {
            onComplete(PullRemoteDataResponse::GenerateFromRequest(request, false, it->second));
            return;
        }
        auto response = PullRemoteDataResponse::GenerateFromRequest(request, true);
        if (auto it = values.find(request.DataKey); it != values.end()) response.Data = it->second;
        onComplete(response);
    }
    void Push(const PushRemoteDataRequest& request, const PushCompletion& onComplete) {
        pushed.push_back(request.DataKey);
        if (auto it = failures.find(request.DataKey); it != failures.end()) {
            onComplete(PushRemoteDataResponse::GenerateFromRequest(request, false, it->second));
            return;
        }
        values[request.DataKey] = request.Data;
        onComplete(PushRemoteDataResponse::GenerateFromRequest(request, true));
    }
};

}  // namespace DevTools::RemoteData::test
