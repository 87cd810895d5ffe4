/*
 * Turns a log message into a table of strings and passes it to a Firebase callable function. The
 * handler has the builder fill a report and gives it straight to the processor, which sends the
 * table and not the JSON text. A failure on sending ends as an error line in the logger, if there
 * is one.
 */
#include "services_kit/logger/FirebaseExceptionReport.h"

#include "services_kit/base/NavrokBaseServices.h"
#include "services_kit/base/NavrokPlatform.h"
#include "services_kit/logger/LoggerService.h"
#include "services_kit/remote_config/Skelvar.h"

#include "engine/content/JsonMapper.h"
#include "engine/platform/Application.h"

#include <stdexcept>

namespace Services::Logging {

std::vector<std::pair<std::string, std::string>> FirebaseExceptionReport::RenderToDictionary() const {
    return {{"app_id", AppId},
            {"platform", Platform},
            {"app_version", AppVersion},
            {"navrok_version", NavrokVersion},
            {"message", Message},
            {"stack_trace", StackTrace},
            {"client_timestamp", TimeStamp},
            {"client_id", ClientId}};
}

std::string FirebaseExceptionReport::Render() const {
    engine::Json json = engine::Json::object();
    for (const auto& [k, v] : RenderToDictionary()) json[k] = v;
    // Invalid UTF-8 in a message or stack trace is replaced here; the strict default would throw
    // on it. The -1 keeps the text on one line.
    return json.dump(-1, ' ', false, engine::Json::error_handler_t::replace);
}

FirebaseExceptionReport FirebaseReportBuilder::BuildReport(const std::string& condition, const std::string& stackTrace,
                                                           std::chrono::system_clock::time_point date) {
    FirebaseExceptionReport report;
    report.AppId = _appId ? _appId() : "";
    // Every platform other than Android is reported as "ios".
    report.Platform = engine::Application::Platform() == engine::RuntimePlatform::Android ? "android" : "ios";
    report.AppVersion = RemoteConfig::Skelvar::appVersion();
    report.NavrokVersion = NavrokInfo::Version;
    report.Message = condition;
    report.StackTrace = stackTrace;
    // The cast cuts off fractions: 1700000000.9 s gives 1700000000.
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(date.time_since_epoch()).count();
    report.TimeStamp = std::to_string(static_cast<int>(seconds));
    report.ClientId = RemoteConfig::Skelvar::deviceId();
    return report;
}

void FirebaseExceptionProcessor::ProcessReport(const IExceptionReport& report) {
    try {
        auto firebase = NavrokPlatform::Firebase();
        // Thrown inside the try so that a missing binding is logged in the same way as a failing
        // call.
        if (!firebase) throw std::runtime_error("Firebase is not available");
        firebase->CallFunction(FunctionName, report.RenderToDictionary());
    } catch (...) {
        // This line can come back through the engine log to NavrokExceptionTracker, whose
        // `_handling` flag keeps it from starting another report.
        if (_logger)
            _logger->LogError(LoggerServiceConfig::LoggerOrigin, "Error processing exception report",
                              std::current_exception());
    }
}

void FirebaseExceptionHandler::HandleError(const std::string& condition, const std::string& stackTrace,
                                           std::chrono::system_clock::time_point time) {
    _processor.ProcessReport(_builder.BuildReport(condition, stackTrace, time));
}

}  // namespace Services::Logging
