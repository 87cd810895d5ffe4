#pragma once

#include "engine/core/MonoBehaviour.h"

/// Base of every physical button the player presses with a hand or finger (the framework's and the game's).
class InteractableButton : public engine::MonoBehaviour {
protected:
    InteractableButton() = default;
};
