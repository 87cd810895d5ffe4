#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "core/analytics/IAnalytics.h"
#include "core/analytics/ParamsPool.h"

namespace Lumbrix::Analytics {

/// The developer analytics hub: fans every event out to a fixed list of back ends, appending the common
/// parameters and splitting strings too long for a back end. Single-threaded; calls must not overlap.
class Analytics {
public:
    /// The back ends in call order.
    explicit Analytics(std::vector<std::shared_ptr<IAnalytics>> backends);

    /// Replaces the common-parameters provider.
    void SetCommonParametersProvider(std::shared_ptr<ICommonParamsProvider> provider);
    /// A pooled Param (always Set it).
    Param* GetParam() { return _parametersPool.Get(); }
    /// Returns a Param to the pool.
    void ReleaseParameter(Param* p) { _parametersPool.Release(p); }
    /// Free Params in the pool.
    std::size_t FreeParamCount() const { return _parametersPool.FreeCount(); }
    /// Params the pool ever made; it stops growing once events return what they take.
    std::size_t PooledParamCount() const { return _parametersPool.Count(); }

    /// A named event with up to any number of pooled parameters, in order; they return to the pool.
    void TrackEvent(const std::string& name, std::initializer_list<Param*> parameters = {});
    /// A named event with a list of pooled parameters.
    void TrackEvent(const std::string& name, const ParamList& parameters);
    /// A typed event: every back end gets e; no parameters.
    template <class T>
    void TrackEvent(std::shared_ptr<T> e, EventExtender extender = nullptr) {
        TrackTypedEvent(typeid(T), std::shared_ptr<const Services::Analytics::IAnalyticsEvent>(std::move(e)),
                        std::move(extender));
    }
    /// The type-erased form of the typed event.
    void TrackTypedEvent(std::type_index type, std::shared_ptr<const Services::Analytics::IAnalyticsEvent> e,
                         EventExtender extender);
    /// A level start; parameters may be null.
    void TrackLevelStart(int level, const std::string& world, const ParamList* parameters);
    /// A level completion (duration in seconds); parameters may be null.
    void TrackLevelComplete(int level, const std::string& world, float duration, const ParamList* parameters);
    /// A level failure; parameters may be null.
    void TrackLevelFail(int level, const std::string& world, const ParamList* parameters);

private:
    enum class LevelKind { Start, Complete, Fail };
    void TrackLevel(LevelKind kind, int level, const std::string& world, float duration, const ParamList* parameters);
    void SendNamed(const std::string& name);
    void AppendCommon();
    const ParamList& RepackLongParameters(const ParamList& list, int max);
    void RepackLongParameter(const Param& p, int max);
    /// Returns the event's parameters and chunks to the pool, also when a back end or the provider throws.
    void ReleaseCached();
    struct ReleaseGuard {
        Analytics& hub;
        ~ReleaseGuard() { hub.ReleaseCached(); }
    };

    std::vector<std::shared_ptr<IAnalytics>> _backends;
    ParamsPool _parametersPool;
    ParamList _parametersListCache;
    ParamList _repackedParametersListCache;
    ParamList _repackedParameterListCache;
    ParamList _chunkParams;  // pooled chunks of split values of the event being sent
    std::shared_ptr<ICommonParamsProvider> _commonParametersProvider;
};

}  // namespace Lumbrix::Analytics
