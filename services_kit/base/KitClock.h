#pragma once

namespace Services {

/// The clocks the kit reads, in one place so tests can drive them.
class KitClock {
public:
    /// Real seconds since the application started, unaffected by time scale (the engine's clock).
    static float RealtimeSinceStartup();
};

}  // namespace Services
