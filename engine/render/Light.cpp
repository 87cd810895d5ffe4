/*
 * Keeps a process-wide list of the enabled lights, in the order they were enabled, and packs a
 * light's settings and transform into the LightView a back end reads.
 */
#include "engine/render/Light.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {
std::vector<Light*>& Registry() {
    static std::vector<Light*> lights;
    return lights;
}
}  // namespace

// The list holds raw pointers, so destruction must remove this one; erasing an absent pointer does
// nothing.
Light::~Light() { std::erase(Registry(), this); }
void Light::OnEnabled() { Registry().push_back(this); }
void Light::OnDisabled() { std::erase(Registry(), this); }
const std::vector<Light*>& Light::ActiveLights() { return Registry(); }

LightView Light::View() const {
    LightView v;
    v.type = _type;
    v.color = _color;
    v.intensity = _intensity;
    v.position = GetTransform()->Position();
    v.direction = GetTransform()->Forward();
    v.range = _range;
    v.spotAngle = _spotAngle;
    return v;
}

}  // namespace engine
