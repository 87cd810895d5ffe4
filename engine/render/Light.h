#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/render/IRenderBackend.h"

namespace engine {

template <class T>
struct RecordFields;

/// A light source as state the back end reads; enabled lights register themselves.
class Light : public Behaviour {
public:
    ~Light() override;
    /// Directional, point or spot.
    LightType Type() const { return _type; }
    void SetType(LightType type) { _type = type; }
    /// Colour.
    Color GetColor() const { return _color; }
    void SetColor(Color color) { _color = color; }
    /// Brightness multiplier.
    float Intensity() const { return _intensity; }
    void SetIntensity(float intensity) { _intensity = intensity; }
    /// Reach of point and spot lights, world units.
    float Range() const { return _range; }
    void SetRange(float range) { _range = range; }
    /// Cone angle of spot lights, degrees.
    float SpotAngle() const { return _spotAngle; }
    void SetSpotAngle(float degrees) { _spotAngle = degrees; }
    /// The light as the back end sees it (pose from the transform).
    LightView View() const;

    /// Enabled lights on active objects.
    static const std::vector<Light*>& ActiveLights();

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    friend struct RecordFields<Light>;  // serialized fields, listed where the type registers
    LightType _type = LightType::Directional;
    Color _color{1, 1, 1, 1};
    float _intensity = 1.0f;
    float _range = 10.0f;
    float _spotAngle = 30.0f;
};

}  // namespace engine
