/*
 * Puts the origin in front of each message and passes the line to the outputs in the order they
 * were added, under one recursive lock. Custom keys are also stored, so that an output added later
 * can be given them. An output's exception is swallowed during delivery, but not while stored keys
 * are replayed to a new output.
 */
#include "services_kit/logger/LoggerService.h"

#include <cstdlib>
#include <typeinfo>

#include "engine/core/TypeName.h"

namespace Services::Logging {

std::string ExceptionMessage(std::exception_ptr ex) {
    // Rethrowing a null exception_ptr is undefined, so it must be caught here first.
    if (!ex) return "";
    try {
        std::rethrow_exception(ex);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "";
    }
}

std::string ExceptionTypeName(std::exception_ptr ex) {
    if (!ex) return "";
    try {
        std::rethrow_exception(ex);
    } catch (const std::exception& e) {
        // `e` refers to the original object, so typeid gives its real type, such as
        // std::invalid_argument, and not std::exception.
        return engine::TypeName(typeid(e));
    } catch (...) {
        return "unknown exception";
    }
}

LoggerService::LoggerService(std::vector<std::shared_ptr<ILoggerOutput>> outputs) : _outputs(std::move(outputs)) {}

std::string LoggerService::Format(const std::string& origin, const std::string& message) {
    return "[" + origin + "] " + message;
}

template <class F>
void LoggerService::ForEachOutput(F&& call) {
    // Held during the whole delivery, so lines from different threads reach the outputs one at a
    // time, and a slow output holds up the other callers.
    std::lock_guard guard(_lock);
    // Index loop: an output that logs re-entrantly may append nothing, but copying keeps us safe anyway.
    const auto outputs = _outputs;
    for (const auto& output : outputs) {
        try {
            call(*output);
        } catch (...) {
            // A failing output must not stop the others.
        }
    }
}

void LoggerService::Log(const std::string& origin, const std::string& message) {
    const auto line = Format(origin, message);
    ForEachOutput([&](ILoggerOutput& o) { o.Log(line); });
}

void LoggerService::LogWarning(const std::string& origin, const std::string& message) {
    const auto line = Format(origin, message);
    ForEachOutput([&](ILoggerOutput& o) { o.LogWarning(line); });
}

void LoggerService::LogError(const std::string& origin, const std::string& message, std::exception_ptr ex) {
    const auto line = Format(origin, message);
    ForEachOutput([&](ILoggerOutput& o) { o.LogError(line, ex); });
}

void LoggerService::SetCustomKey(const std::string& key, const std::string& value) {
    // Covers both the store and the delivery, so an output added by another thread can't miss the
    // key in between. ForEachOutput takes the lock again, which needs the recursive mutex.
    std::lock_guard guard(_lock);
    bool found = false;
    for (auto& [k, v] : _customKeys) {
        if (k == key) {
            v = value;
            found = true;
            break;
        }
    }
    if (!found) _customKeys.emplace_back(key, value);
    ForEachOutput([&](ILoggerOutput& o) { o.SetCustomKey(key, value); });
}

void LoggerService::AddOutput(std::shared_ptr<ILoggerOutput> output) {
    if (!output) return;
    std::lock_guard guard(_lock);
    // Added before the replay, so the output stays even if a key throws; the keys after that one
    // are then not sent to it.
    _outputs.push_back(output);
    // A copy, because an output may set a key from within SetCustomKey and so change `_customKeys`
    // during the loop.
    const auto keys = _customKeys;
    for (const auto& [k, v] : keys) output->SetCustomKey(k, v);  // failures reach the caller
}

void LoggerService::RemoveOutputs() {
    std::vector<std::shared_ptr<ILoggerOutput>> outputs;
    {
        std::lock_guard guard(_lock);
        outputs.swap(_outputs);
    }
    // Released outside the lock: an output's destructor may log.
}

std::vector<std::pair<std::string, std::string>> LoggerService::CustomKeys() const {
    std::lock_guard guard(_lock);
    return _customKeys;
}

}  // namespace Services::Logging
