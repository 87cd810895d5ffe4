#pragma once

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "dev_tools/remote_data/IDrennicClient.h"

namespace DevTools::RemoteData {

/// Stand-in for the back-end service's client with the service's two functions "setData" (stores the argument's
/// Data under its AppId and DataKey) and "getData" (returns {"AppId","DataKey","Data","LastUpdateTime",
/// "LastUpdatePlayerId"} for a stored pair, nothing for a pair never stored). Values are shared by every player of
/// a title. Each call answers after Latency seconds of Update time, in the order made; failures can be injected.
/// It records every request it was asked.
class SimulatedDrennicClient final : public IDrennicClient {
public:
    /// One request as the service saw it.
    struct Call {
        std::string kind;      ///< "login" or "function"
        std::string name;      ///< the custom id of a log-in, or the function's name
        std::string argument;  ///< the function's argument; empty for a log-in
        bool generatePlayStreamEvent = false;
        std::string titleId;  ///< the title the client was set to
    };
    /// Decides a failure for a request: an error message, or nothing to let it through.
    using FailureRule = std::function<std::optional<std::string>(const Call& call, int functionCallIndex)>;

    float Latency = 0.25f;  ///< seconds between a request and its answer

    bool IsClientLoggedIn() const override { return _loggedIn; }
    void SetTitleId(const std::string& titleId) override { _titleId = titleId; }
    void LoginWithCustomId(const std::string& customId, bool createAccount, std::function<void()> onSuccess,
                           std::function<void(const DrennicError&)> onError) override;
    void ExecuteFunction(const std::string& functionName, const std::string& argument, bool generatePlayStreamEvent,
                         std::function<void(const DrennicFunctionResult&)> onSuccess,
                         std::function<void(const DrennicError&)> onError) override;
    void Update(float deltaTime) override;

    /// Every request so far, in order.
    const std::vector<Call>& Calls() const { return _calls; }
    /// Function calls of that name so far.
    int CountCalls(const std::string& functionName) const;
    /// Makes requests fail where the rule says so (function calls are counted from 0 from the rule's setting).
    void SetFailureRule(FailureRule rule);
    /// Makes log-ins fail with that message; an empty message lets them through again.
    void SetLoginFailure(std::string message) { _loginFailure = std::move(message); }
    /// Answers that have not been delivered yet.
    std::size_t PendingCount() const { return _pending.size(); }
    /// The stored value of a pair, if any.
    std::optional<std::string> Stored(const std::string& appId, const std::string& dataKey) const;
    /// Stores a value directly, as another device would have.
    void Store(const std::string& appId, const std::string& dataKey, std::string data);

private:
    struct Pending {
        float dueAt = 0.0f;
        std::function<void()> deliver;
    };
    void Queue(std::function<void()> deliver);

    bool _loggedIn = false;
    std::string _titleId;
    std::string _playerId;
    std::string _sessionTicket;  // kept only here; never logged or reported
    std::string _loginFailure;
    FailureRule _failureRule;
    int _functionCallsSinceRule = 0;
    float _now = 0.0f;
    std::deque<Pending> _pending;
    std::vector<Call> _calls;
    std::map<std::pair<std::string, std::string>, std::string> _store;
    std::int64_t _storeClock = 0;
    std::map<std::pair<std::string, std::string>, std::pair<std::int64_t, std::string>> _lastUpdate;
};

}  // namespace DevTools::RemoteData
