/*
 * Bends a text mesh by rewriting vertex depths from a saved flat copy. Initialize finds the text,
 * rebuilds its mesh, saves the vertices and subscribes to text changes; UpdateGeometry then
 * computes each depth from that copy, so repeated calls do not add up. Enabling the component and
 * changes to its own text both lead to UpdateGeometry, which initialises again when the content
 * differs.
 */
#include "core/utils/DepthCurvedText.h"

#include "core/utils/VectorUtils.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/io/Log.h"
#include "engine/render/Mesh.h"
#include "engine/ui/Text.h"

void DepthCurvedText::OnEnabled() {
    if (initialized && _text) _text->ForceMeshUpdate();
    UpdateGeometry();
}

void DepthCurvedText::OnDestroyed() { _textChanged.Reset(); }

void DepthCurvedText::Initialize() {
    // Dropped before the rebuild below and renewed after it, so this component's handler cannot
    // run while the flat copy is being taken, and initialising again leaves one subscription.
    _textChanged.Reset();
    _centerTransform = GetTransform();
    _text = GetComponent<engine::Text>();
    if (!_text) {
        engine::Log::Warning("DepthCurvedText on '" + GetGameObject()->Name() + "' needs a Text on the same object.",
                             this);
        return;
    }
    initializedWithText = _text->GetText();
    _text->ForceMeshUpdate();
    _originalVertices = _text->GetMesh()->Vertices();
    _textChanged = engine::Text::OnAnyTextChanged().SubscribeScoped([this](engine::Text& t) { OnTextChanged(t); });
    initialized = true;
}

void DepthCurvedText::OnTextChanged(engine::Text& text) {
    // The event reports every text, so others are filtered out by address.
    if (&text == _text.Get()) UpdateGeometry();
}

void DepthCurvedText::UpdateGeometry() {
    // New content makes the saved vertices stale, so they are taken again before bending.
    if (!initialized || !_text || _text->GetText() != initializedWithText) Initialize();
    engine::Text* text = _text.Get();
    engine::Transform* center = _centerTransform.Get();
    if (!text || !center) return;
    engine::Mesh* mesh = text->GetMesh();
    std::vector<engine::Vector3> vertices = mesh->Vertices();
    const engine::Vector3 axisPoint = center->Position() + anchorOffset;
    const engine::Vector3 axisDir = center->Up();
    const engine::Vector3 right = center->Right();
    for (const engine::UICharInfo& c : text->CharacterInfos()) {
        if (!c.isVisible) continue;
        for (int k = 0; k < 4; ++k) {
            const auto i = static_cast<std::size_t>(c.vertexIndex + k);
            // The mesh may have been rebuilt with another layout since the unbent copy was taken.
            if (i >= _originalVertices.size() || i >= vertices.size()) continue;
            const engine::Vector3 local = _originalVertices[i];
            const engine::Vector3 w = center->TransformPoint(local);
            // Distance is measured in world space, but only local z is written. With the object at
            // x 3, unrotated and unscaled, and an offset of 2.5, the axis is at 5.5; local x -12.5
            // lies at -9.5, so s is -15.
            const engine::Vector3 toAxis = VectorUtils::NearestPointOnLine(axisPoint, axisDir, w) - w;
            const float d = toAxis.Magnitude();
            // Pointing back against "right" means the vertex lies right of the axis; a vanishing direction counts
            // as left, which gives the same depth as 0 anyway.
            const float s = d > 1e-5f && engine::Vector3::Dot(toAxis, right) < 0.0f ? d : -d;
            vertices[i] = engine::Vector3(local.x, local.y, textShape.Evaluate(s));
        }
    }
    mesh->SetVertices(std::move(vertices));
}
