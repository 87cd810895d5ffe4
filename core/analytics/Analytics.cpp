/*
 * Sends each event to the back ends in order, with its parameters gathered in one shared list.
 * Named and level events fill that list, add the common parameters once, and then repack it for
 * each back end's length limit before the call. Afterwards the parameters and any chunks go back
 * to the pool. Typed events skip all of this and are passed straight on. The lists are members
 * reused between events, so a back end must not send another event through this hub while handling
 * one.
 */
#include "core/analytics/Analytics.h"

#include "core/analytics/LogUtils.h"

namespace Lumbrix::Analytics {

Analytics::Analytics(std::vector<std::shared_ptr<IAnalytics>> backends)
    : _backends(std::move(backends)), _commonParametersProvider(std::make_shared<DummyCommonParamsProvider>()) {
    _parametersListCache.reserve(8);
    _repackedParametersListCache.reserve(8);
    _repackedParameterListCache.reserve(8);
}

void Analytics::SetCommonParametersProvider(std::shared_ptr<ICommonParamsProvider> provider) {
    // Null becomes the dummy provider, so AppendCommon can call the provider without a check.
    _commonParametersProvider = provider ? std::move(provider) : std::make_shared<DummyCommonParamsProvider>();
}

// The hub takes over the pooled parameters and releases them after the send, so the caller must
// not use them again or list one twice.
void Analytics::TrackEvent(const std::string& name, std::initializer_list<Param*> parameters) {
    _parametersListCache.clear();
    _parametersListCache.insert(_parametersListCache.end(), parameters.begin(), parameters.end());
    SendNamed(name);
}

void Analytics::TrackEvent(const std::string& name, const ParamList& parameters) {
    _parametersListCache.clear();
    _parametersListCache.insert(_parametersListCache.end(), parameters.begin(), parameters.end());
    SendNamed(name);
}

void Analytics::SendNamed(const std::string& name) {
    // Made before AppendCommon, so a throwing provider still gets the caller's parameters
    // released. After a normal send the guard runs ReleaseCached a second time and finds both
    // lists empty.
    const ReleaseGuard release{*this};
    AppendCommon();
    for (std::size_t i = 0; i < _backends.size(); ++i)
        _backends[i]->TrackEvent(name, RepackLongParameters(_parametersListCache, _backends[i]->MaxParameterLength()));
    ReleaseCached();
}

void Analytics::TrackTypedEvent(std::type_index type, std::shared_ptr<const Services::Analytics::IAnalyticsEvent> e,
                                EventExtender extender) {
    for (std::size_t i = 0; i < _backends.size(); ++i) _backends[i]->TrackTypedEvent(type, e, extender);
}

void Analytics::TrackLevelStart(int level, const std::string& world, const ParamList* parameters) {
    TrackLevel(LevelKind::Start, level, world, 0.0f, parameters);
}

void Analytics::TrackLevelComplete(int level, const std::string& world, float duration, const ParamList* parameters) {
    TrackLevel(LevelKind::Complete, level, world, duration, parameters);
}

void Analytics::TrackLevelFail(int level, const std::string& world, const ParamList* parameters) {
    TrackLevel(LevelKind::Fail, level, world, 0.0f, parameters);
}

// The order is the caller's parameters, then level, world, duration and the common ones. An empty
// world adds no parameter, though back ends still receive the empty string as an argument;
// duration is added for completions only.
void Analytics::TrackLevel(LevelKind kind, int level, const std::string& world, float duration,
                           const ParamList* parameters) {
    _parametersListCache.clear();
    const ReleaseGuard release{*this};
    if (parameters) _parametersListCache.insert(_parametersListCache.end(), parameters->begin(), parameters->end());
    _parametersListCache.push_back(&GetParam()->Set("level", static_cast<std::int64_t>(level)));
    if (!world.empty()) _parametersListCache.push_back(&GetParam()->Set("world", world));
    if (kind == LevelKind::Complete) _parametersListCache.push_back(&GetParam()->Set("duration", duration));
    AppendCommon();
    for (std::size_t i = 0; i < _backends.size(); ++i) {
        IAnalytics& backend = *_backends[i];
        const ParamList& list = RepackLongParameters(_parametersListCache, backend.MaxParameterLength());
        switch (kind) {
            case LevelKind::Start:
                backend.TrackLevelStart(level, world, list);
                break;
            case LevelKind::Complete:
                backend.TrackLevelComplete(level, world, duration, list);
                break;
            case LevelKind::Fail:
                backend.TrackLevelFail(level, world, list);
                break;
        }
    }
    ReleaseCached();
}

// Runs once per event, not once per back end, so all back ends see the same common values. These
// parameters join the released list, so the provider must supply newly taken ones on each call.
void Analytics::AppendCommon() {
    const ParamList& common = _commonParametersProvider->Get();
    _parametersListCache.insert(_parametersListCache.end(), common.begin(), common.end());
}

// The result is a shared member that the next back end's repack overwrites, so it is good only for
// the current call. A string of exactly `max` bytes stays whole.
const ParamList& Analytics::RepackLongParameters(const ParamList& list, int max) {
    _repackedParametersListCache.clear();
    for (Param* p : list) {
        if (p->HasStringValue && p->StringValue.size() > static_cast<std::size_t>(max)) {
            RepackLongParameter(*p, max);
            _repackedParametersListCache.insert(_repackedParametersListCache.end(), _repackedParameterListCache.begin(),
                                                _repackedParameterListCache.end());
        } else {
            _repackedParametersListCache.push_back(p);
        }
    }
    return _repackedParametersListCache;
}

// The first chunk keeps the name and later ones add their index: three chunks of "note" go out as
// "note", "note1" and "note2".
void Analytics::RepackLongParameter(const Param& p, int max) {
    _repackedParameterListCache.clear();
    const auto chunks = EnumerableEx::SplitBy(p.StringValue, max);
    for (std::size_t k = 0; k < chunks.size(); ++k) {
        Param* chunk = GetParam();
        _chunkParams.push_back(chunk);  // before Set, so the release sees it whatever happens next
        _repackedParameterListCache.push_back(&chunk->Set(k == 0 ? p.Name : p.Name + std::to_string(k), chunks[k]));
    }
}

void Analytics::ReleaseCached() {
    for (Param* p : _parametersListCache) ReleaseParameter(p);
    _parametersListCache.clear();
    // Chunks made for all back ends are held until here, so none is reused while the event is
    // still being sent.
    for (Param* p : _chunkParams) ReleaseParameter(p);
    _chunkParams.clear();
}

}  // namespace Lumbrix::Analytics
