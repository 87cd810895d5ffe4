/*
 * Asks the platform classes installed in NavrokPlatform for process times and device facts,
 * looking the class up on every call so that a binding replaced later takes effect. Failures are
 * treated in three ways: the timing methods log and return 0, the performance class quietly
 * becomes "Unknown", and the language call lets the exception through.
 */
#include "services_kit/base/TimeUtils.h"

#include "services_kit/base/ILoggerService.h"
#include "services_kit/base/NavrokKit.h"
#include "services_kit/base/NavrokPlatform.h"

#include <stdexcept>

namespace Services {
namespace {
template <class T>
std::shared_ptr<T> Open(std::shared_ptr<T> cls, const char* name) {
    // Throwing here sends a missing binding down the same path as a platform call that throws, so
    // callers need one handler for both.
    if (!cls) throw std::runtime_error(std::string("java.lang.ClassNotFoundException: ") + name);
    return cls;
}

// The member pointer picks the platform method, so both timing calls share one conversion and one
// failure path. methodMessage is joined directly to the exception text and must bring its own
// trailing space.
float Call(const char* methodMessage, int64_t (INavrokTimeUtilsClass::*method)()) {
    try {
        auto cls = Open(NavrokPlatform::TimeUtilsClass(), "com.quorrel.navrok.TimeUtils");
        // 2500 ms becomes 2.5 s. Beyond 2^24 ms, about 4.7 hours, a float can no longer hold every
        // single millisecond.
        return static_cast<float>(((*cls).*method)()) / 1000.0f;
    } catch (const std::exception& e) {
        NavrokKit::Logger()->LogError(TimeUtils::LoggerOrigin, std::string(methodMessage) + e.what(), nullptr);
        return 0.0f;
    }
}
}  // namespace

float TimeUtils::GetSecondsSinceProcessStarted() {
    return Call("GetSecondsSinceProcessStarted  ", &INavrokTimeUtilsClass::GetMillisecondsSinceProcessStart);
}

float TimeUtils::GetSecondsSinceEnginePlayerActivityCreation() {
    return Call("GetSecondsSinceEnginePlayerActivityCreation ",
                &INavrokTimeUtilsClass::GetMillisecondsSinceEnginePlayerActivityCreation);
}

std::string ApplicationUtils::GetDevicePerformanceClass() {
    try {
        auto cls = Open(NavrokPlatform::SystemUtilsClass(), "com.quorrel.navrok.SystemUtils");
        auto answer = cls->GetDevicePerformanceClass();
        return answer ? *answer : "Unknown";
    } catch (...) {
        return "Unknown";
    }
}

std::string ApplicationUtils::GetSystemLanguage() {
    return Open(NavrokPlatform::SystemUtilsClass(), "com.quorrel.navrok.SystemUtils")->GetSystemLanguage();
}

}  // namespace Services
