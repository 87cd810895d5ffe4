#pragma once
#include "services_kit/base/ILoggerOutput.h"

#include <exception>
#include <memory>
#include <string>

namespace Services {

/// The kit's logger: every line reads "[" + origin + "] " + message. Safe on any thread.
class ILoggerService {
public:
    virtual ~ILoggerService() = default;
    /// An information line.
    virtual void Log(const std::string& origin, const std::string& message) = 0;
    /// A warning line.
    virtual void LogWarning(const std::string& origin, const std::string& message) = 0;
    /// An error line; `ex` may be null.
    virtual void LogError(const std::string& origin, const std::string& message, std::exception_ptr ex) = 0;
    /// Stores a custom key and hands it to every output.
    virtual void SetCustomKey(const std::string& key, const std::string& value) = 0;
    /// Appends an output and replays the stored custom keys to it; a replay failure reaches the caller.
    virtual void AddOutput(std::shared_ptr<Logging::ILoggerOutput> output) = 0;
};

}  // namespace Services
