/*
 * Keeps a cut piece's tube on its moving body and ends the piece's life. Init stores the curve in
 * the piece's local space, and Render maps it back to world space on every frame, so the piece
 * must already stand in its cut pose when Init runs.
 */
#include "dreads/stem/DreadStemTipCut.h"

#include "dreads/render/DreadRenderer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Easing.h"
#include "engine/tween/TransformTween.h"

namespace Game {

void DreadStemTipCut::Init(DreadRenderer* dreadRenderer, engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2,
                           float baseRadius, float lifeTime) {
    _dreadRenderer = dreadRenderer;
    qbP0 = p0;
    qbP1 = p1;
    qbP2 = p2;
    const engine::Transform* t = GetTransform();
    _qbLocalP0 = t->InverseTransformPoint(p0);
    _qbLocalP1 = t->InverseTransformPoint(p1);
    _qbLocalP2 = t->InverseTransformPoint(p2);
    _baseRadius = baseRadius;
    Render();
    engine::GameObject* piece = GetGameObject();
    _life = engine::Sequence::Create();
    // With a lifeTime of 3 the piece is destroyed after 3.5 seconds: 3 of waiting and 0.5 of
    // shrinking.
    _life.AppendInterval(lifeTime)
            .Append(engine::TransformTween::Scale(GetTransform(), engine::Vector3::Zero(), kShrinkDuration)
                            .SetEase(engine::Ease::OutQuad))
            .AppendCallback([piece] { engine::Object::Destroy(piece); });
    _life.SetLink(piece);
}

void DreadStemTipCut::OnFrame() { Render(); }

void DreadStemTipCut::OnDestroyed() {
    // A piece destroyed early must not leave a sequence behind that still scales it.
    if (_life.IsAlive()) _life.Kill();
}

void DreadStemTipCut::Render() {
    if (!_dreadRenderer) return;
    const engine::Transform* t = GetTransform();
    _dreadRenderer->UpdateMesh(t->TransformPoint(_qbLocalP0), t->TransformPoint(_qbLocalP1),
                               t->TransformPoint(_qbLocalP2), _baseRadius);
}

}  // namespace Game
