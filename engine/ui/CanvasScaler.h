#pragma once

#include "engine/core/MonoBehaviour.h"

namespace engine {

/// Scale settings of a canvas: how many pixels of dynamically made bitmaps (text) one world unit holds.
class CanvasScaler : public MonoBehaviour {
public:
    float DynamicPixelsPerUnit() const { return _dynamicPixelsPerUnit; }
    void SetDynamicPixelsPerUnit(float pixels) { _dynamicPixelsPerUnit = pixels; }

private:
    float _dynamicPixelsPerUnit = 1.0f;
};

}  // namespace engine
