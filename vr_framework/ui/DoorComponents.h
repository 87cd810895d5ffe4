#pragma once

namespace Voq {

/// Registers the doors, drawers, handles and joint helpers for content.
void RegisterDoorComponents();

}  // namespace Voq
