#pragma once

namespace engine {
class Engine;
}

namespace salon::app {

/// A start-up step: adds the game's part of the UI tree to the running engine: the phone's screens and popups as
/// panels (the modal ones block what lies under them) and the scene objects a tap reaches (tools, props, prop
/// slots, unlocked tools, scene buttons) and the customer (kind "customer" at the head, "customerHair" at the
/// middle of the hair), with where they show. In the headset edition: what the pointer clicks ("pointable"), the
/// hold-to-act buttons ("holdButton") and the grabbables ("grabbable", `near` the hands that
/// hold them or can take them now).
void InstallSalonUiTree(engine::Engine& engine);

}  // namespace salon::app
