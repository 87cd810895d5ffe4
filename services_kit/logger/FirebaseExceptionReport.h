#pragma once
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Services {
class ILoggerService;
}

namespace Services::Logging {

/// A rendered exception report.
class IExceptionReport {
public:
    virtual ~IExceptionReport() = default;
    /// The report's JSON text.
    virtual std::string Render() const = 0;
    /// The key/value table sent to the cloud function, keys in their fixed order.
    virtual std::vector<std::pair<std::string, std::string>> RenderToDictionary() const = 0;
};

/// The exception report sent to "exceptionReceiver".
class FirebaseExceptionReport final : public IExceptionReport {
public:
    std::string AppId, Platform, AppVersion, NavrokVersion, Message, StackTrace, TimeStamp, ClientId;
    std::string Render() const override;
    std::vector<std::pair<std::string, std::string>> RenderToDictionary() const override;
};

/// Builds a report of type T from a log message.
template <class T>
class IReportBuilder {
public:
    virtual ~IReportBuilder() = default;
    virtual T BuildReport(const std::string& condition, const std::string& stackTrace,
                          std::chrono::system_clock::time_point date) = 0;
};

/// Fills the report from the settings, the publisher client and the message.
class FirebaseReportBuilder final : public IReportBuilder<FirebaseExceptionReport> {
public:
    /// `appId` answers the application's name of the kit's settings, asked at each report.
    explicit FirebaseReportBuilder(std::function<std::string()> appId) : _appId(std::move(appId)) {}
    FirebaseExceptionReport BuildReport(const std::string& condition, const std::string& stackTrace,
                                        std::chrono::system_clock::time_point date) override;

private:
    std::function<std::string()> _appId;
};

/// Sends a report somewhere.
class IExceptionProcessor {
public:
    virtual ~IExceptionProcessor() = default;
    virtual void ProcessReport(const IExceptionReport& report) = 0;
};

/// Calls the Firebase callable function "exceptionReceiver" without waiting for it.
class FirebaseExceptionProcessor final : public IExceptionProcessor {
public:
    static constexpr const char* FunctionName = "exceptionReceiver";
    /// A failure while starting the call is logged to `logger` under "LoggerService", never thrown.
    explicit FirebaseExceptionProcessor(std::shared_ptr<ILoggerService> logger) : _logger(std::move(logger)) {}
    void ProcessReport(const IExceptionReport& report) override;

private:
    std::shared_ptr<ILoggerService> _logger;
};

/// Handles one forwarded log message.
class IExceptionHandler {
public:
    virtual ~IExceptionHandler() = default;
    virtual void HandleError(const std::string& condition, const std::string& stackTrace,
                             std::chrono::system_clock::time_point time) = 0;
};

/// Builds the Firebase report and hands it to the processor.
class FirebaseExceptionHandler final : public IExceptionHandler {
public:
    FirebaseExceptionHandler(std::function<std::string()> appId, std::shared_ptr<ILoggerService> logger)
        : _builder(std::move(appId)), _processor(std::move(logger)) {}
    void HandleError(const std::string& condition, const std::string& stackTrace,
                     std::chrono::system_clock::time_point time) override;

private:
    FirebaseReportBuilder _builder;
    FirebaseExceptionProcessor _processor;
};

}  // namespace Services::Logging
