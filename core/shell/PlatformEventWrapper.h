#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/events/Event.h"
#include "engine/routine/Routine.h"

namespace Game {

/// The mixed-reality toggle of a platform.
class IMRToggle {
public:
    virtual ~IMRToggle() = default;
    /// Switches mixed reality.
    virtual void SetMREnabled(bool isEnabled) = 0;
};

/// No mixed reality here.
class StubMRToggle final : public IMRToggle {
public:
    void SetMREnabled(bool) override {}
};

/// Source of the headset's platform events; a platform binding derives from it.
class PlatformEventWrapper {
public:
    virtual ~PlatformEventWrapper() = default;
    /// The headset was put on (true) or taken off.
    engine::Event<bool> OnHMDMounted;
    /// The application gained or lost focus.
    engine::Event<bool> OnGameFocus;
    /// Tracking was recentred.
    engine::Event<> OnRecenteredPose;

    /// Headset on the head (true without a platform).
    virtual bool IsHMDMounted() const { return true; }
    /// The mixed-reality toggle.
    virtual IMRToggle& MRToggle() { return *_mrToggle; }
    /// Sets the binding up: one frame here.
    virtual engine::Routine Init();
    /// Releases the binding.
    virtual void Dispose() {}
    /// Opens another app of the store.
    virtual void OpenApp(std::uint64_t, const std::string&) {}
    /// Opens this app's store page.
    virtual void OpenThisAppInStore(const std::string&) {}

private:
    std::unique_ptr<IMRToggle> _mrToggle = std::make_unique<StubMRToggle>();
};

/// The wrapper of this edition: it never raises an event.
class StubEventWrapper final : public PlatformEventWrapper {};

}  // namespace Game
