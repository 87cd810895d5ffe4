#pragma once

#include "engine/core/MonoBehaviour.h"

namespace DevTools {

/// A scene object that lives across scene loads, made on first use while the game runs.
class PersistentHost final : public engine::MonoBehaviour {
public:
    /// Outside play (no engine) none; else the existing host or a new one on a persistent object "PersistentHost".
    static PersistentHost* Instance();

    void OnDestroyed() override;

private:
    static inline PersistentHost* _instance = nullptr;
};

}  // namespace DevTools
