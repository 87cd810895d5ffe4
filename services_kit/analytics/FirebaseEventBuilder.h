#pragma once
#include <atomic>

namespace Services::Analytics {

/// Builds and sends Firebase events; also the process-wide "Firebase is ready" flag.
class FirebaseEventBuilder {
public:
    /// True once Firebase passed its dependency check (read from any thread).
    static bool FirebaseReady() { return Ready().load(); }
    /// Sets the flag (the Firebase start-up, and tests).
    static void SetFirebaseReady(bool ready) { Ready().store(ready); }

private:
    static std::atomic<bool>& Ready() {
        static std::atomic<bool> ready{false};
        return ready;
    }
};

}  // namespace Services::Analytics
