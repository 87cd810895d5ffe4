#pragma once
#include <exception>
#include <string>

namespace Services::Logging {

/// One destination of the kit's log lines. Called under the logger's lock, never concurrently.
class ILoggerOutput {
public:
    virtual ~ILoggerOutput() = default;
    /// An information line, already formatted as "[origin] message".
    virtual void Log(const std::string& message) = 0;
    /// A warning line.
    virtual void LogWarning(const std::string& message) = 0;
    /// An error line; `ex` may be null.
    virtual void LogError(const std::string& message, std::exception_ptr ex) = 0;
    /// A custom key for crash reports.
    virtual void SetCustomKey(const std::string& key, const std::string& value) = 0;
};

/// The message of an exception, or "" for null or a non-standard exception.
std::string ExceptionMessage(std::exception_ptr ex);
/// The type name of an exception (demangled), or "" for null.
std::string ExceptionTypeName(std::exception_ptr ex);

}  // namespace Services::Logging
