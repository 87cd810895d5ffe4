/*
 * Writes analytics calls to the engine log as readable lines instead of sending them. The three
 * level calls share LogLevel, which puts event, world, level and parameters into one line; typed
 * events print a shortened class name and their own text. Each logging path checks the switch
 * before it builds any log text.
 */
#include "core/analytics/StubAnalyticsImpl.h"

#include <cstdio>

#include "core/analytics/LogUtils.h"
#include "engine/io/Log.h"

namespace Lumbrix::Analytics {

namespace {
std::string Join(const ParamList& parameters) {
    std::string text;
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        if (i) text += ", ";
        text += parameters[i]->ToString();
    }
    return text;
}
// Scans back from the end to the nearest digit: "N3App3FooE" loses its final E and yields "Foo",
// and "3Foo" yields "Foo" as well.
std::string ShortTypeName(std::type_index type) {
    std::string name = type.name();
    // Mangled names end with the class name after its length digits; good enough for a log line.
    std::size_t end = name.size();
    if (!name.empty() && name.back() == 'E') --end;
    std::size_t start = end;
    while (start > 0 && !std::isdigit(static_cast<unsigned char>(name[start - 1]))) --start;
    // When nothing follows the last digit, the whole mangled name is used so that the log line is
    // not blank.
    return start < end ? name.substr(start, end - start) : name;
}
}  // namespace

// Plain named events print nothing even with logging on; DebugEvent is the call that prints them.
void StubAnalyticsImpl::TrackEvent(const std::string&, const ParamList&) {}

void StubAnalyticsImpl::TrackTypedEvent(std::type_index type,
                                        std::shared_ptr<const Services::Analytics::IAnalyticsEvent> e, EventExtender) {
    // A null event is skipped here because the body text comes from the event itself.
    if (!_enableLogs || !e) return;
    engine::Log::Info("Analytics event: '" + LogUtils::Colorize(ShortTypeName(type), "green") +
                      "'. Body: " + e->ToString());
}

// The extra text goes in right before "Params: ", so a non-empty one must bring its own closing
// separator. An empty world is shown as "none".
void StubAnalyticsImpl::LogLevel(const char* eventName, int level, const std::string& world, const std::string& extra,
                                 const ParamList& parameters) {
    if (!_enableLogs) return;
    engine::Log::Info("Analytics event: '" + LogUtils::Colorize(eventName, "green") + "'. world: '" +
                      (world.empty() ? std::string("none") : world) + "'. level: '" +
                      LogUtils::Colorize(std::to_string(level), "yellow") + "'. " + extra +
                      "Params: " + Join(parameters));
}

void StubAnalyticsImpl::TrackLevelStart(int level, const std::string& world, const ParamList& parameters) {
    LogLevel("game_level_start", level, world, "", parameters);
}

void StubAnalyticsImpl::TrackLevelComplete(int level, const std::string& world, float duration,
                                           const ParamList& parameters) {
    char text[64];
    // %g drops trailing zeros, so 12.50 prints as '12.5' and 90 as '90'; its short output fits
    // well within the buffer.
    std::snprintf(text, sizeof text, "duration: '%g'. ", static_cast<double>(duration));
    LogLevel("game_level_complete", level, world, text, parameters);
}

void StubAnalyticsImpl::TrackLevelFail(int level, const std::string& world, const ParamList& parameters) {
    LogLevel("game_level_fail", level, world, "", parameters);
}

void StubAnalyticsImpl::DebugEvent(const std::string& name, const ParamList& parameters) {
    if (!_enableLogs) return;
    engine::Log::Info("Analytics event: '" + LogUtils::Colorize(name, "green") + "'. Params: " + Join(parameters));
}

}  // namespace Lumbrix::Analytics
