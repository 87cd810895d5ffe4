/*
 * Turns one stem record into a motionless tube with its decorations. Init places the object at the
 * stem's base, keeps the curve in that object's own frame and copies the template's renderer and
 * attachments under it. Draw takes the points back to world space on every late frame, so the tube
 * follows its parent.
 */
#include "dreads/set/DreadStemPreview.h"

#include <algorithm>

#include "core/utils/QuadBezierUtils.h"
#include "dreads/render/DreadRenderer.h"
#include "dreads/stem/DreadStem.h"
#include "dreads/stem/DreadStemAttachment.h"
#include "dreads/stem/DreadTemplateProvider.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace Game {

using engine::Vector3;

void DreadStemPreview::Init(DreadTemplateProvider& provider, const DreadSetData::DreadStemInfo& info) {
    engine::Transform* self = GetTransform();
    self->SetLocalPosition(info.localBasePosition);
    self->SetLocalRotation(info.localBaseRotation);
    const engine::Transform* frame = self->Parent() ? self->Parent() : self;
    // Needs the pose set above, because the points are converted from the parent's frame into this
    // one. With a base at (0, 0.1, 0), no rotation and bp2 at (0, 0.3, 0), _bp2 becomes (0, 0.2,
    // 0).
    _bp0 = self->InverseTransformPoint(frame->TransformPoint(info.bp0));
    _bp1 = self->InverseTransformPoint(frame->TransformPoint(info.bp1));
    _bp2 = self->InverseTransformPoint(frame->TransformPoint(info.bp2));

    DreadStem* templ = provider.GetFirstStem(info.type);
    if (DreadRenderer* source = templ->GetDreadRenderer()) {
        engine::GameObject* copy = engine::Object::Instantiate(source->GetGameObject(), self, false);
        _dreadRenderer = copy->GetComponent<DreadRenderer>();
        _dreadRenderer->ConfigureMesh(templ->DreadRendererCurvePoints(), templ->DreadRendererSideVertices());
        _dreadRenderer->ColorPaintClear(info.color);
        // The second value is the share of the template's longest length: 0.3 of 0.6 gives 0.5.
        _dreadRenderer->SetStemLength(info.expectedLength, info.expectedLength / templ->GetLengthMax());
    }
    _baseThickness = templ->BaseThickness();

    for (const auto& attachment : info.dreadAttachments) {
        DreadStemAttachment* itemTemplate = provider.GetAttachmentOrFirst(attachment.itemId);
        engine::GameObject* copy = engine::Object::Instantiate(itemTemplate->GetGameObject(), self, false);
        auto* item = copy->GetComponent<DreadStemAttachment>();
        item->ConfigureAsPreviewObject();
        const float t = attachment.attachedAtT;
        engine::Transform* itemTransform = copy->GetTransform();
        itemTransform->SetLocalPosition(QuadBezierUtils::EvalBezierPoint(_bp0, _bp1, _bp2, t));
        const Vector3 worldTangent = self->TransformDirection(QuadBezierUtils::EvalBezierTangent(_bp0, _bp1, _bp2, t));
        // LookRotation yields a world rotation, so the object's own rotation is taken out to make
        // it local.
        itemTransform->SetLocalRotation(engine::Quaternion::Inverse(self->Rotation()) *
                                        engine::Quaternion::LookRotation(worldTangent, Vector3::Up()));
        const float radius = _dreadRenderer ? _dreadRenderer->GetThicknessAt(t) : 1.0f;
        const float reference = item->ReferenceStemRadius();
        // Fits the item to the tube where it sits: thickness 0.01 times 0.8 over a reference of
        // 0.004 gives 2, then limited to the item's range. Without a positive reference the
        // largest scale is used. The inner max keeps the upper bound from falling below the lower
        // one, which std::clamp requires.
        const float s = std::clamp(reference > 0.0f ? templ->BaseThickness() * radius / reference : item->MaxScale(),
                                   item->MinScale(), std::max(item->MinScale(), item->MaxScale()));
        itemTransform->SetLocalScale(Vector3(s, s, s));
    }
    Draw();
}

void DreadStemPreview::OnLateFrame() { Draw(); }

void DreadStemPreview::Draw() {
    if (!_dreadRenderer || _dreadRenderer->IsDestroyed()) return;
    const engine::Transform* self = GetTransform();
    _dreadRenderer->UpdateMesh(self->TransformPoint(_bp0), self->TransformPoint(_bp1), self->TransformPoint(_bp2),
                               _baseThickness);
}

}  // namespace Game
