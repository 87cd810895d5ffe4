#pragma once

#include <cstdint>
#include <string>

#include "engine/content/JsonMapper.h"

namespace DevTools::RemoteData {

/// Asks for the text stored under (AppId, DataKey).
struct PullRemoteDataRequest {
    std::string AppId;
    std::string DataKey;

    ENGINE_FIELDS(PullRemoteDataRequest, AppId, DataKey)
};

/// Asks to store Data under (AppId, DataKey).
struct PushRemoteDataRequest {
    std::string AppId;
    std::string DataKey;
    std::string Data;

    ENGINE_FIELDS(PushRemoteDataRequest, AppId, DataKey, Data)
};

/// The answer to a pull; Data is meaningful only when Success is set.
struct PullRemoteDataResponse {
    std::string AppId;
    std::string DataKey;
    std::string Data;
    std::int64_t LastUpdateTime = 0;  ///< filled only from a back end's answer
    std::string LastUpdatePlayerId;   ///< filled only from a back end's answer
    bool Success = false;
    std::string ErrorMessage;

    /// A response for the request's AppId and DataKey with empty Data.
    static PullRemoteDataResponse GenerateFromRequest(const PullRemoteDataRequest& request, bool success,
                                                      std::string errorMessage = {}) {
        PullRemoteDataResponse response;
        response.AppId = request.AppId;
        response.DataKey = request.DataKey;
        response.Success = success;
        response.ErrorMessage = std::move(errorMessage);
        return response;
    }

    ENGINE_FIELDS(PullRemoteDataResponse, AppId, DataKey, Data, LastUpdateTime, LastUpdatePlayerId, Success,
                  ErrorMessage)
};

/// The answer to a push.
struct PushRemoteDataResponse {
    std::string AppId;
    std::string DataKey;
    bool Success = false;
    std::string ErrorMessage;

    /// A response for the request's AppId and DataKey.
    static PushRemoteDataResponse GenerateFromRequest(const PushRemoteDataRequest& request, bool success,
                                                      std::string errorMessage = {}) {
        PushRemoteDataResponse response;
        response.AppId = request.AppId;
        response.DataKey = request.DataKey;
        response.Success = success;
        response.ErrorMessage = std::move(errorMessage);
        return response;
    }

    ENGINE_FIELDS(PushRemoteDataResponse, AppId, DataKey, Success, ErrorMessage)
};

}  // namespace DevTools::RemoteData
