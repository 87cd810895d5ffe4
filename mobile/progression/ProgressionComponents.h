#pragma once

namespace Game::Mobile {

/// Registers the phone's tool-unlock components (the unlock screen and its widgets) with the content registry.
void RegisterProgressionComponents();

}  // namespace Game::Mobile
