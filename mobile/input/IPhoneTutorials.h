#pragma once

namespace engine {
class GameObject;
}

namespace Game::Mobile {

/// What the phone's input asks of the tutorials: whether the camera-rotation or the pick-tool tutorial runs, and
/// which tool the pick-tool tutorial lets the player take.
class IPhoneTutorials {
public:
    virtual ~IPhoneTutorials() = default;
    virtual bool IsRotateCameraActive() const = 0;
    virtual bool IsPickToolActive() const = 0;
    /// While the pick-tool tutorial is active: the object of its tool once it reports itself ready, else null.
    virtual engine::GameObject* PickToolTarget() const = 0;
};

}  // namespace Game::Mobile
