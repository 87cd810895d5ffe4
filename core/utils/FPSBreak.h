#pragma once

#include "engine/core/MonoBehaviour.h"

/// Placeholder that removes itself as soon as it is created.
class FPSBreak : public engine::MonoBehaviour {
protected:
    void OnCreated() override;
};
