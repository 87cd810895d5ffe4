#pragma once

#include <limits>
#include <vector>

#include "engine/content/JsonMapper.h"
#include "customer_work/tools/PaintReadHairColor.h"
#include "customer_work/tools/PaintSphereDistanceHit.h"
#include "engine/render/ParticleSystem.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace Game {

/// The cut-hair particles of a cutting head: they play while the head hits hair that is there (height above the
/// tolerance, inside the mask), tinted with the colour the texel readers report. Which reader feeds which setter is
/// authored: the readers named in colorReader, heightReader and maskReader are wired when the particles start
/// (colour arguments cannot travel through authored listeners), and any other wiring may call the setters.
class DistanceToolParticles : public engine::MonoBehaviour {
public:
    static constexpr float None = std::numeric_limits<float>::lowest();

    engine::Ref<engine::ParticleSystem> fx;
    engine::Ref<PaintSphereDistanceHit> hit;
    float heightTolerance = 0.01f;
    engine::Ref<PaintReadHairColor> colorReader;   ///< feeds SetColor
    engine::Ref<PaintReadHairColor> heightReader;  ///< feeds SetHeight
    engine::Ref<PaintReadHairColor> maskReader;    ///< feeds SetMaskHeight

    PaintSphereDistanceHit* Hit() const { return hit.Get(); }
    /// Stops the particles and forgets the colour and heights read.
    void Deactivate();
    /// Tints the particles (three quarters of the colour read).
    void SetColor(engine::Color c);
    /// The hair height under the tool from a height texel.
    void SetHeight(engine::Color c);
    /// The mask value under the tool.
    void SetMaskHeight(engine::Color c);
    /// Colour known, hair present and inside the mask.
    bool CanPlay() const;
    /// The height read is at or above the hair surface (within the tolerance).
    bool IsInsideHairs() const { return _hairHeight >= -heightTolerance; }
    /// The mask read lets the hair be cut here.
    bool IsInsideMask() const { return _hairMaskHeight > 0.0f; }
    float HairHeight() const { return _hairHeight; }

    ENGINE_FIELDS(DistanceToolParticles, fx, hit, heightTolerance, colorReader, heightReader, maskReader)

protected:
    void OnStarted() override;
    void OnEnabled() override { Deactivate(); }
    void OnDestroyed() override { Unwire(); }

private:
    void OnHit(engine::Vector3 point);
    void StopParticles();

    bool _colorSet = false;
    float _hairHeight = -1.0f;
    float _hairMaskHeight = -1.0f;
    void Wire(PaintReadHairColor* reader, void (DistanceToolParticles::*setter)(engine::Color));
    void Unwire();

    engine::ScopedSubscription _hitSubscription;
    struct Wiring {
        engine::Ref<PaintReadHairColor> reader;
        engine::SubscriptionId id = 0;
    };
    std::vector<Wiring> _wirings;
};

}  // namespace Game
