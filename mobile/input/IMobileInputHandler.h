#pragma once

namespace engine {
class GameObject;
}

namespace Game::Mobile {

/// A scene object that reacts to a tap: tools, props, prop slots, unlocked tools, proxies.
class IMobileInputHandler {
public:
    virtual ~IMobileInputHandler() = default;
    /// The scene object that really receives the tap (a proxy names its target).
    virtual engine::GameObject* GetFinalConsumer() = 0;
    /// Performs the tap.
    virtual void OnMouseDown() = 0;
};

}  // namespace Game::Mobile
