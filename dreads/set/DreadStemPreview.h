#pragma once

#include "core/content/DreadSetData.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/math/Vector3.h"

namespace Game {

class DreadRenderer;
class DreadTemplateProvider;

/// One lock of a dread set shown still: a copy of its template's tube with the set's curve and colour, and still
/// copies of its decorations. Nothing of it registers with the dread registry.
class DreadStemPreview : public engine::MonoBehaviour {
public:
    /// Builds the lock from its record (the object's parent is the set's frame).
    void Init(DreadTemplateProvider& provider, const DreadSetData::DreadStemInfo& info);
    void OnLateFrame() override;
    DreadRenderer* Renderer() const { return _dreadRenderer; }

private:
    void Draw();

    engine::Vector3 _bp0, _bp1, _bp2;  // in this object's frame
    float _baseThickness = 0.0f;
    DreadRenderer* _dreadRenderer = nullptr;
};

}  // namespace Game
