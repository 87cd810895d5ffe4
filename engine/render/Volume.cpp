/*
 * Keeps the shared list behind ActiveVolumes: enabling appends a volume, while disabling or
 * destroying it removes it.
 */
#include "engine/render/Volume.h"

#include <algorithm>

#include "engine/render/VolumeProfile.h"

namespace engine {

namespace {
std::vector<Volume*>& Registry() {
    static std::vector<Volume*> volumes;
    return volumes;
}
}  // namespace

// Erasing an absent pointer does nothing, so a volume already disabled is fine here.
Volume::~Volume() { std::erase(Registry(), this); }
void Volume::OnEnabled() { Registry().push_back(this); }
void Volume::OnDisabled() { std::erase(Registry(), this); }
const std::vector<Volume*>& Volume::ActiveVolumes() { return Registry(); }

void Volume::SetWeight(float weight) { _weight = std::clamp(weight, 0.0f, 1.0f); }

}  // namespace engine
