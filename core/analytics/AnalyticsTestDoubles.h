#pragma once

// Test doubles shared by the analytics tests: a back end that records events as text, and a prop identity.

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/analytics/IAnalytics.h"
#include "core/analytics/Param.h"
#include "core/content/IPropIdentity.h"
#include "engine/core/MonoBehaviour.h"

namespace Lumbrix::Analytics::test {

/// An analytics back end that keeps one line of text for each plain event it is sent. `format` writes the line,
/// or returns nothing to leave the event out; the default line is "name: param=value ..." (a parameter without
/// a string or integer value shows its name only). Typed and level events are not recorded.
class RecordingAnalytics final : public IAnalytics {
public:
    using Format = std::function<std::optional<std::string>(const std::string& name, const ParamList& parameters)>;

    explicit RecordingAnalytics(Format format = DefaultLine) : _format(std::move(format)) {}

    /// The recorded lines, oldest first.
    std::vector<std::string> lines;

    static std::optional<std::string> DefaultLine(const std::string& name, const ParamList& parameters) {
        std::string line = name + ":";
        for (const Param* p : parameters) {
            line += " " + p->Name;
            if (p->HasStringValue) line += "=" + p->StringValue;
            if (p->HasLongValue) line += "=" + std::to_string(p->LongValue);
        }
        return line;
    }

    void TrackEvent(const std::string& name, const ParamList& parameters) override {
        if (auto line = _format(name, parameters)) lines.push_back(std::move(*line));
    }
    void TrackTypedEvent(std::type_index, std::shared_ptr<const Services::Analytics::IAnalyticsEvent>,
                         EventExtender) override {}
    int MaxParameterLength() const override { return 1000; }
    void TrackLevelStart(int, const std::string&, const ParamList&) override {}
    void TrackLevelComplete(int, const std::string&, float, const ParamList&) override {}
    void TrackLevelFail(int, const std::string&, const ParamList&) override {}

private:
    Format _format;
};

/// A component that tells which prop its object is, as a prop does.
struct TestProp final : engine::MonoBehaviour, Game::IPropIdentity {
    Game::PropID id = Game::PropID::None;
    Game::PropID GetPropID() const override { return id; }
};

}  // namespace Lumbrix::Analytics::test
