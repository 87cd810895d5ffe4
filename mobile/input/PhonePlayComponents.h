#pragma once

namespace Game::Mobile {

/// Registers the phone edition's input, camera, grabbing, tool-point and tool components.
void RegisterPhonePlayComponents();

}  // namespace Game::Mobile
