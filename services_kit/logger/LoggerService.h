#pragma once
#include "services_kit/base/ILoggerService.h"

#include <mutex>
#include <utility>
#include <vector>

namespace Services::Logging {

/// Origins used by the logger's own collaborators.
struct LoggerServiceConfig {
    static constexpr const char* LoggerOrigin = "LoggerService";
};

/// Formats each line and hands it to the outputs in order; a failing output is skipped.
class LoggerService final : public ILoggerService {
public:
    /// Starts with the given outputs.
    explicit LoggerService(std::vector<std::shared_ptr<ILoggerOutput>> outputs = {});

    void Log(const std::string& origin, const std::string& message) override;
    void LogWarning(const std::string& origin, const std::string& message) override;
    void LogError(const std::string& origin, const std::string& message, std::exception_ptr ex) override;
    void SetCustomKey(const std::string& key, const std::string& value) override;
    void AddOutput(std::shared_ptr<ILoggerOutput> output) override;

    /// The line format: "[" + origin + "] " + message.
    static std::string Format(const std::string& origin, const std::string& message);
    /// Drops every output; later lines go nowhere. The kit calls it once, as it goes away, because outputs hold
    /// services that log through this logger.
    void RemoveOutputs();
    /// The stored custom keys in the order they were first set.
    std::vector<std::pair<std::string, std::string>> CustomKeys() const;

private:
    template <class F>
    void ForEachOutput(F&& call);

    std::vector<std::shared_ptr<ILoggerOutput>> _outputs;
    std::vector<std::pair<std::string, std::string>> _customKeys;  // insertion order, few entries
    mutable std::recursive_mutex _lock;                            // re-entrant: an output may log through the logger
};

}  // namespace Services::Logging
