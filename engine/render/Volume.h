#pragma once

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"

namespace engine {

class VolumeProfile;

template <class T>
struct RecordFields;

/// A post-processing volume: its profile's effects apply with `Weight` (0 to 1), everywhere when global. Enabled
/// volumes on active objects register themselves for the renderer; content sets the weight, the flag and the
/// priority, and code gives the profile. Cameras with post-processing blend the global ones (ColorGrading); a local
/// volume takes no part, as it has no shape or blend distance to say where it applies.
class Volume : public Behaviour {
public:
    ~Volume() override;
    float Weight() const { return _weight; }
    /// Clamped to 0..1.
    void SetWeight(float weight);
    bool IsGlobal() const { return _isGlobal; }
    void SetIsGlobal(bool isGlobal) { _isGlobal = isGlobal; }
    /// Higher priorities blend over lower ones.
    float Priority() const { return _priority; }
    void SetPriority(float priority) { _priority = priority; }
    /// The shared profile (may be null).
    const std::shared_ptr<VolumeProfile>& Profile() const { return _profile; }
    void SetProfile(std::shared_ptr<VolumeProfile> profile) { _profile = std::move(profile); }

    /// Enabled volumes on active objects, in the order they were enabled.
    static const std::vector<Volume*>& ActiveVolumes();

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    friend struct RecordFields<Volume>;  // serialized fields, listed where the type registers
    float _weight = 1.0f;
    bool _isGlobal = true;
    float _priority = 0.0f;
    std::shared_ptr<VolumeProfile> _profile;
};

}  // namespace engine
