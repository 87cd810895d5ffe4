#pragma once

namespace Game {

/// Registers the tattoo tools' component kinds (needles, machines, tablet, cleaner, eraser, stencils, printer,
/// selector) with the content registry; the customer work's tool registration calls it.
void RegisterCustomerWorkTattooComponents();

}  // namespace Game
