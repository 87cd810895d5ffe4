#pragma once

namespace Game {

/// Registers the component types of the headset player's rig, hands, fingers and spring-bone feeders for content;
/// the app and tests call it once.
void RegisterCustomerWorkRigComponents();

}  // namespace Game
