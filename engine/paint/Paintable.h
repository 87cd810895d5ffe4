#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/paint/PaintableModel.h"

namespace engine {

class Renderer;

/// The paintable mesh of a renderer: owns the PaintableTexture components of its object, activates them
/// together, and lists other renderers painted with it.
class Paintable : public PaintableModel {
public:
    Paintable* GetPaintable() const override { return const_cast<Paintable*>(this); }

    /// True once Activate ran.
    bool IsActivated() const { return _activated; }
    /// Activates every paintable texture of the object and raises OnActivated (once).
    void Activate();
    /// Raised once, when Activate runs the first time.
    Event<> OnActivated;

    /// The paintable textures on this object.
    std::vector<PaintableTexture*> PaintableTextures() const;
    /// The paintable textures of a group.
    std::vector<PaintableTexture*> PaintableTextures(int group) const;
    /// The paintable textures of one group into out (cleared first; its storage is reused).
    void PaintableTextures(int group, std::vector<PaintableTexture*>& out) const;
    /// Other renderers painted together with this one.
    std::vector<Renderer*> OtherRenderers() const;
    /// Starts building a model's texel indices for this paintable's texture sizes (see PaintableModel).
    void PrepareIndices(const PaintableModel& model) const;
    /// Adds a renderer to the list (it still needs a PaintableModel bound to this paintable to take paint).
    void AddOtherRenderer(Renderer* renderer);

private:
    bool _activated = false;
    std::vector<Ref<Renderer>> _otherRenderers;
};

}  // namespace engine
