/*
 * Plays the back end in memory: a request is recorded and decided when it is made, and its answer
 * waits in a queue until Update has moved the clock far enough. Log-in state changes only when the
 * answer is delivered, whereas setData changes the store at once and getData takes its snapshot at
 * once. A caller must therefore wait for the log-in callback before calling a function, and must
 * keep calling Update to get any answer.
 */
#include "dev_tools/remote_data/SimulatedDrennicClient.h"

#include "engine/content/JsonMapper.h"
#include "engine/io/Guid.h"

namespace DevTools::RemoteData {

namespace {

// Builds the report before the message is moved from. A missing title gives
// "/Client/LoginWithCustomID: The title id is not set (HTTP 400)".
DrennicError MakeError(std::string message, std::string_view code, int status) {
    DrennicError error;
    error.ErrorReport = "/Client/" + std::string(code) + ": " + message + " (HTTP " + std::to_string(status) + ")";
    error.ErrorMessage = std::move(message);
    return error;
}

// Null for a missing member and for one that is not a string. The pointer refers into json, so it
// is valid only while json lives unchanged.
const std::string* StringMember(const engine::Json& json, std::string_view name) {
    const auto it = json.find(name);
    return it != json.end() && it->is_string() ? &it->get_ref<const std::string&>() : nullptr;
}

}  // namespace

// With Latency 0.25 and updates of 0.1 s, an answer queued at time 0 is delivered by the third
// update, at about 0.3.
void SimulatedDrennicClient::Queue(std::function<void()> deliver) {
    _pending.push_back({_now + Latency, std::move(deliver)});
}

void SimulatedDrennicClient::LoginWithCustomId(const std::string& customId, bool createAccount,
                                               std::function<void()> onSuccess,
                                               std::function<void(const DrennicError&)> onError) {
    _calls.push_back({"login", customId, {}, false, _titleId});
    std::optional<DrennicError> error;
    // The first failing check wins, and it uses the state at the time of the call: a log-in
    // failure set later does not touch a request already queued.
    if (_titleId.empty())
        error = MakeError("The title id is not set", "LoginWithCustomID", 400);
    else if (customId.empty())
        error = MakeError("The custom id is empty", "LoginWithCustomID", 400);
    else if (!_loginFailure.empty())
        error = MakeError(_loginFailure, "LoginWithCustomID", 503);
    else if (!createAccount && customId != _playerId)
        error = MakeError("User not found", "LoginWithCustomID", 404);
    Queue([this, error, customId, onSuccess = std::move(onSuccess), onError = std::move(onError)] {
        if (error) {
            if (onError) onError(*error);
            return;
        }
        // Set on delivery, so a function called between the log-in request and its answer still
        // fails with 401.
        _loggedIn = true;
        _playerId = customId;
        _sessionTicket = engine::Guid::NewGuid().ToString();
        if (onSuccess) onSuccess();
    });
}

void SimulatedDrennicClient::ExecuteFunction(const std::string& functionName, const std::string& argument,
                                             bool generatePlayStreamEvent,
                                             std::function<void(const DrennicFunctionResult&)> onSuccess,
                                             std::function<void(const DrennicError&)> onError) {
    const Call call{"function", functionName, argument, generatePlayStreamEvent, _titleId};
    _calls.push_back(call);
    // Counted before the log-in check, so a call refused with 401 also uses up an index of the
    // failure rule.
    const int index = _functionCallsSinceRule++;

    std::optional<DrennicError> error;
    DrennicFunctionResult result;
    if (!_loggedIn) {
        error = MakeError("The client is not logged in", "ExecuteFunction", 401);
    } else if (auto injected = _failureRule ? _failureRule(call, index) : std::nullopt) {
        error = MakeError(*injected, "ExecuteFunction", 500);
    } else {
        engine::Json json;
        std::string parseError;
        const bool parsed = engine::TryParseJson(argument, json, parseError) && json.is_object();
        // These point into json and are used only inside this block.
        const std::string* appId = parsed ? StringMember(json, "AppId") : nullptr;
        const std::string* dataKey = parsed ? StringMember(json, "DataKey") : nullptr;
        if (functionName != "getData" && functionName != "setData") {
            error = MakeError("No function named " + functionName, "ExecuteFunction", 404);
        } else if (!appId || !dataKey) {
            error = MakeError("The argument needs AppId and DataKey", "ExecuteFunction", 400);
        } else if (functionName == "setData") {
            const std::string* data = StringMember(json, "Data");
            if (!data) {
                error = MakeError("The argument needs Data", "ExecuteFunction", 400);
            } else {
                _store[{*appId, *dataKey}] = *data;
                // The clock counts writes, not seconds: the first write gets 1, the next 2,
                // whatever the pair.
                _lastUpdate[{*appId, *dataKey}] = {++_storeClock, _playerId};
            }
        } else if (auto stored = Stored(*appId, *dataKey)) {
            engine::Json answer = engine::Json::object();
            answer["AppId"] = *appId;
            answer["DataKey"] = *dataKey;
            answer["Data"] = *stored;
            // setData and Store write both maps together, so a pair found in the store has its
            // update record here and operator[] adds nothing.
            const auto& [time, player] = _lastUpdate[{*appId, *dataKey}];
            answer["LastUpdateTime"] = time;
            answer["LastUpdatePlayerId"] = player;
            result.FunctionResult = answer.dump();
        }
    }
    // The outcome is captured by value, so later writes to the store cannot change an answer that
    // is already on its way.
    Queue([error, result = std::move(result), onSuccess = std::move(onSuccess), onError = std::move(onError)] {
        if (error) {
            if (onError) onError(*error);
        } else if (onSuccess) {
            onSuccess(result);
        }
    });
}

void SimulatedDrennicClient::Update(float deltaTime) {
    // A negative or zero delta leaves the clock where it is, but answers already due are still
    // delivered.
    _now += deltaTime > 0.0f ? deltaTime : 0.0f;
    // Answers that come due during a delivery wait for the next Update, as network answers would.
    std::size_t due = 0;
    while (due < _pending.size() && _pending[due].dueAt <= _now) ++due;
    // The scan above stops at the first answer not yet due, so the order of requests holds even if
    // Latency was lowered between them.
    for (std::size_t i = 0; i < due; ++i) {
        // Taken out and popped before the call, so a callback that makes a new request or reads
        // PendingCount no longer finds this answer in the queue.
        auto deliver = std::move(_pending.front().deliver);
        _pending.pop_front();
        deliver();
    }
}

int SimulatedDrennicClient::CountCalls(const std::string& functionName) const {
    int count = 0;
    for (const auto& call : _calls)
        if (call.kind == "function" && call.name == functionName) ++count;
    return count;
}

// The count restarts with the rule, so a rule that fails index 0 hits the next function call made.
void SimulatedDrennicClient::SetFailureRule(FailureRule rule) {
    _failureRule = std::move(rule);
    _functionCallsSinceRule = 0;
}

std::optional<std::string> SimulatedDrennicClient::Stored(const std::string& appId, const std::string& dataKey) const {
    const auto it = _store.find({appId, dataKey});
    if (it == _store.end()) return std::nullopt;
    return it->second;
}

// Needs no log-in, records no call and answers nothing. It advances the same clock as setData, so
// the update times of both kinds of write stay in one order.
void SimulatedDrennicClient::Store(const std::string& appId, const std::string& dataKey, std::string data) {
    _store[{appId, dataKey}] = std::move(data);
    _lastUpdate[{appId, dataKey}] = {++_storeClock, "another-device"};
}

}  // namespace DevTools::RemoteData
