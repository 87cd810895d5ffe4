#pragma once

#include <functional>
#include <optional>
#include <string>

namespace DevTools::RemoteData {

/// What the game back-end service reports for a failed call.
struct DrennicError {
    std::string ErrorMessage;  ///< short text
    std::string ErrorReport;   ///< the full report (status, code, details); never carries the session ticket
};

/// Result of a server-side function.
struct DrennicFunctionResult {
    std::optional<std::string>
            FunctionResult;  ///< the function's return value as JSON text; none when it returned nothing
};

/// The game back-end service's client: a device log-in, then server-side functions run by name. Process-wide;
/// callbacks come back on the main thread from Update, never from inside the call that started them.
class IDrennicClient {
public:
    virtual ~IDrennicClient() = default;
    /// Whether a log-in has succeeded in this process.
    virtual bool IsClientLoggedIn() const = 0;
    /// The back-end title the client talks to; needed before logging in.
    virtual void SetTitleId(const std::string& titleId) = 0;
    /// Logs in with a custom id, creating the account when asked to.
    virtual void LoginWithCustomId(const std::string& customId, bool createAccount, std::function<void()> onSuccess,
                                   std::function<void(const DrennicError&)> onError) = 0;
    /// Runs a server-side function with one argument; generatePlayStreamEvent asks the service to record the call
    /// as a player event.
    virtual void ExecuteFunction(const std::string& functionName, const std::string& argument,
                                 bool generatePlayStreamEvent,
                                 std::function<void(const DrennicFunctionResult&)> onSuccess,
                                 std::function<void(const DrennicError&)> onError) = 0;
    /// Delivers finished calls; called once per frame on the main thread.
    virtual void Update(float deltaTime) = 0;
};

}  // namespace DevTools::RemoteData
