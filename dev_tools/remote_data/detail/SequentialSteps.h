#pragma once

#include <functional>

namespace DevTools::RemoteData::detail {

/// Runs the steps of a chunked transfer one after another. Each step starts one request and calls Next from its
/// completion; when a provider completes synchronously, Next only marks the step done and the loop here starts
/// the following one, so a value of many chunks never nests one stack frame per chunk.
class SequentialSteps {
public:
    explicit SequentialSteps(std::function<void()> step) : _step(std::move(step)) {}
    /// Starts the next step now, or right after the running one returns.
    void Next() {
        if (_running) {
            _again = true;
            return;
        }
        _running = true;
        do {
            _again = false;
            _step();
        } while (_again);
        _running = false;
    }

private:
    std::function<void()> _step;
    bool _running = false;
    bool _again = false;
};

}  // namespace DevTools::RemoteData::detail
