#pragma once

namespace Game {

/// Registers the component types of the props, prop slots, shelves, chair fixtures, outlines, feedback and sound
/// players for content; the app and tests call it once.
void RegisterCustomerWorkPropComponents();

}  // namespace Game
