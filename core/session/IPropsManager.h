#pragma once

namespace Game {

/// The scene's registry of prop slots (the customer work implements it): the session initialises the stands once
/// and takes every prop back at the end of a session.
class IPropsManager {
public:
    virtual ~IPropsManager() = default;
    /// Initialises every stand slot of the scene once.
    virtual void ForceInitScenePropSlots() = 0;
    /// Drops every held prop and puts stand props back onto their stands.
    virtual void ForceReleaseProps() = 0;
};

}  // namespace Game
