#pragma once

namespace Game {

/// Registers the salon tools' component kinds (tool state, cutting, scissors, sprays, skin colour, trimmer) with the
/// content registry. The app calls it at start-up; tests call it before loading content that names them.
void RegisterCustomerWorkToolComponents();

}  // namespace Game
