/*
 * Answers static requests for kit services through a set of callbacks held in one function-local
 * static. Install replaces the whole set under a mutex, and the accessors copy the one callback
 * they need under that mutex, then call it after the release. Without a callback, the logger falls
 * back to the engine log, analytics and the store yield null, and the settings throw.
 */
#include "services_kit/base/NavrokKit.h"

#include "services_kit/base/ILoggerService.h"

#include "engine/io/Log.h"

#include <mutex>
#include <stdexcept>

namespace Services {
namespace {

// Before the kit exists its lines still reach the engine log, in the kit's "[origin] message" form.
class EngineLogLogger final : public ILoggerService {
public:
    void Log(const std::string& origin, const std::string& message) override {
        engine::Log::Info("[" + origin + "] " + message);
    }
    void LogWarning(const std::string& origin, const std::string& message) override {
        engine::Log::Warning("[" + origin + "] " + message);
    }
    void LogError(const std::string& origin, const std::string& message, std::exception_ptr ex) override {
        engine::Log::Error("[" + origin + "] " + message + " " + Logging::ExceptionMessage(ex));
    }
    void SetCustomKey(const std::string&, const std::string&) override {}
    void AddOutput(std::shared_ptr<Logging::ILoggerOutput>) override {}
};

std::mutex gHooksMutex;
NavrokKitHooks& Hooks() {
    static NavrokKitHooks hooks;
    return hooks;
}

template <class Hook>
Hook Read(Hook NavrokKitHooks::*hook) {
    // Returns a copy, so the hook runs outside the lock and may itself call Install or another
    // accessor without deadlocking.
    std::lock_guard guard(gHooksMutex);
    return Hooks().*hook;
}

}  // namespace

void NavrokKit::Install(NavrokKitHooks hooks) {
    std::lock_guard guard(gHooksMutex);
    Hooks() = std::move(hooks);
}

std::shared_ptr<ILoggerService> NavrokKit::Logger() {
    if (auto hook = Read(&NavrokKitHooks::Logger))
        if (auto logger = hook()) return logger;
    // Reached both when no hook is set and when the hook returns null, so callers need no null
    // check.
    static const auto fallback = std::make_shared<EngineLogLogger>();
    return fallback;
}

std::shared_ptr<Analytics::IAnalyticsService> NavrokKit::Analytics() {
    auto hook = Read(&NavrokKitHooks::Analytics);
    return hook ? hook() : nullptr;
}

const AppRegistrySettings& NavrokKit::Settings() {
    auto hook = Read(&NavrokKitHooks::Settings);
    if (!hook) throw std::logic_error("Navrok is not initialized");
    return hook();
}

std::shared_ptr<IAppStoreService> NavrokKit::AppStore() {
    auto hook = Read(&NavrokKitHooks::AppStore);
    return hook ? hook() : nullptr;
}

}  // namespace Services
