/*
 * Keeps one hub and its back ends in static state and passes each tracking call on to that hub.
 * The calls go through Hub, which builds everything on first use, so callers need not initialise
 * first. Test back ends, when set, replace the real ones at the next set-up, which happens only
 * after a reset if the hub already exists.
 */
#include "core/analytics/AppAnalytics.h"

#include "core/analytics/AnalyticsCommonParamsProvider.h"
#include "core/analytics/NavrokAnalyticsImpl.h"
#include "core/analytics/StubAnalyticsImpl.h"
#include "engine/core/TypeName.h"
#include "engine/io/Log.h"

namespace Lumbrix::Analytics {

namespace {
struct State {
    bool initialized = false;
    std::vector<std::shared_ptr<IAnalytics>> analyticsBackends;
    std::vector<std::shared_ptr<IAnalytics>> testBackends;
    std::unique_ptr<Analytics> analyticsImpl;
};
// A function-local static is built on the first call, so it is ready even for callers that run
// during static initialisation.
State& S() {
    static State state;
    return state;
}
std::string ClassName(const IAnalytics& backend) {
    if (typeid(backend) == typeid(StubAnalyticsImpl)) return "StubAnalyticsImpl";
    if (typeid(backend) == typeid(NavrokAnalyticsImpl)) return "NavrokAnalyticsImpl";
    return engine::TypeName(typeid(backend));
}
}  // namespace

void AppAnalytics::Initialize() {
    State& s = S();
    if (s.initialized) return;
    // Set before the back ends are built, so a nested call to Initialize returns at once instead
    // of building a second set.
    s.initialized = true;
    s.analyticsBackends = s.testBackends.empty() ? DefineBackends(false) : s.testBackends;
    std::string names;
    for (const auto& backend : s.analyticsBackends) {
        if (!names.empty()) names += ", ";
        names += ClassName(*backend);
    }
    engine::Log::Info("Analytics backends: " + names);
    s.analyticsImpl = std::make_unique<Analytics>(s.analyticsBackends);
    // The provider is given a reference to the hub, so the hub has to exist first.
    s.analyticsImpl->SetCommonParametersProvider(std::make_shared<AnalyticsCommonParamsProvider>(*s.analyticsImpl));
}

std::vector<std::shared_ptr<IAnalytics>> AppAnalytics::DefineBackends(bool enableLogs) {
    return {std::make_shared<StubAnalyticsImpl>(enableLogs), std::make_shared<NavrokAnalyticsImpl>(true)};
}

Analytics& AppAnalytics::Hub() {
    Initialize();
    return *S().analyticsImpl;
}

// Does not initialise, unlike Hub. Before set-up the list is empty, and FindBackend returns null.
const std::vector<std::shared_ptr<IAnalytics>>& AppAnalytics::Backends() { return S().analyticsBackends; }

Param* AppAnalytics::GetParam() { return Hub().GetParam(); }

void AppAnalytics::TrackEvent(const std::string& name, std::initializer_list<Param*> parameters) {
    Hub().TrackEvent(name, parameters);
}

void AppAnalytics::TrackLevelStart(int level, const std::string& world, const ParamList* parameters) {
    Hub().TrackLevelStart(level, world, parameters);
}

void AppAnalytics::TrackLevelComplete(int level, const std::string& world, float duration,
                                      const ParamList* parameters) {
    Hub().TrackLevelComplete(level, world, duration, parameters);
}

void AppAnalytics::TrackLevelFail(int level, const std::string& world, const ParamList* parameters) {
    Hub().TrackLevelFail(level, world, parameters);
}

bool AppAnalytics::Initialized() { return S().initialized; }

void AppAnalytics::SetBackendsForTests(std::vector<std::shared_ptr<IAnalytics>> backends) {
    S().testBackends = std::move(backends);
}

// Leaves the test back ends in place, so they can be set before or after the reset and still apply
// to the next Initialize.
void AppAnalytics::ResetForTests() {
    State& s = S();
    s.initialized = false;
    s.analyticsImpl.reset();
    s.analyticsBackends.clear();
}

}  // namespace Lumbrix::Analytics
