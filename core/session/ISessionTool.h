#pragma once

namespace Game {

/// What the session does with a grabbable salon tool (the tool's grab-state component implements it): drop it,
/// put it back in its place, show or hide it, let it be grabbed or not.
class ISessionTool {
public:
    virtual ~ISessionTool() = default;
    /// Drops the tool when held.
    virtual void ForceDrop() = 0;
    /// Back to its starting place (init: the first placement).
    virtual void TeleportItem(bool init) = 0;
    /// Shows or hides the tool.
    virtual void SetVisible(bool visible) = 0;
    /// Lets the tool be grabbed, or releases and locks it.
    virtual void EnableGrabbing(bool enable) = 0;
};

/// A scene item that the session hides while a new customer arrives (HideItem implements it).
class ISceneHideable {
public:
    virtual ~ISceneHideable() = default;
    virtual void SetVisible(bool visible) = 0;
};

}  // namespace Game
