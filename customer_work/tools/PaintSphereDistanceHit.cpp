/*
 * Turns the tool's position into one painted point per frame on the hair. PaintNow resolves the
 * hair through GetHair, takes the closest point on its convex collider, hands that same point to
 * both brushes and then to the enabled readers, and raises OnHit last. A missing hair, session,
 * customer or collider ends the frame unpainted.
 */
#include "customer_work/tools/PaintSphereDistanceHit.h"

#include "core/customers/SittingCharacter.h"
#include "core/scoring/Hair.h"
#include "core/session/GameManager.h"
#include "customer_work/tools/PaintReadHairColor.h"
#include "engine/core/Transform.h"
#include "engine/paint/PaintSphere.h"
#include "engine/physics/MeshCollider.h"

namespace Game {

// The readers and the cut brush's colour are taken once, so a reader added or a minColor changed
// later has no effect here. Whether a reader is enabled is checked on each paint.
void PaintSphereDistanceHit::OnStarted() {
    _readHairColors.clear();
    for (PaintReadHairColor* reader : GetComponents<PaintReadHairColor>()) _readHairColors.emplace_back(reader);
    if (engine::PaintSphere* brush = cutBrush.Get()) brush->SetColor(minColor);
}

Hair* PaintSphereDistanceHit::GetHair() {
    if (Hair* hair = _hair.Get()) return hair;
    GameManager* manager = GameManager::Instance();
    if (!manager || !manager->IsReady()) return nullptr;
    SittingCharacter* customer = manager->GetSittingCharacter();
    if (!customer) return nullptr;
    _hair = customer->HeadHair();
    return _hair.Get();
}

void PaintSphereDistanceHit::SetHair(Hair* hair) { _hair = hair; }

bool PaintSphereDistanceHit::IsReady() {
    const Hair* hair = GetHair();
    return hair && hair->IsReady();
}

bool PaintSphereDistanceHit::PaintNow() {
    if (!IsReady()) return false;
    // IsReady has just filled _hair through GetHair, so it can be dereferenced here.
    const engine::MeshCollider* convex = _hair->PaintColliderConvex();
    if (!convex) return false;
    const engine::Vector3 pos = GetTransform()->Position();
    const engine::Vector3 p = convex->ClosestPoint(pos);  // pos itself when inside the hair's collider
    const engine::Quaternion rotation = engine::Quaternion::Identity();
    if (engine::PaintSphere* brush = cutBrush.Get()) brush->HandleHitPoint(false, 0, 1.0f, 0, p, rotation);
    if (engine::PaintSphere* brush = blurBrush.Get()) brush->HandleHitPoint(false, 0, 1.0f, 0, p, rotation);
    const engine::Transform* readFrom = customReadFromPoint.Get();
    const engine::Vector3 from = readFrom ? readFrom->Position() : pos;
    for (auto& ref : _readHairColors)
        if (PaintReadHairColor* reader = ref.Get(); reader && reader->Enabled()) reader->HandleHitLine(from, p);
    OnHit.Invoke(p);
    return true;
}

}  // namespace Game
