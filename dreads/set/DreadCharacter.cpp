/*
 * Turns the dreads living on a character into a DreadSetData and builds dreads from such a set
 * again. Live stems are found through the DreadRegistry, with which the character is registered
 * while enabled; new stems and attachments are copied from DreadTemplateProvider templates.
 * Capture stores poses in this object's frame, whereas creating stems and touching hair read them
 * in the container's frame, so a set lands where it was captured when those frames coincide. Hair
 * work goes through the stem or its template's paint helper.
 */
#include "dreads/set/DreadCharacter.h"

#include <string>

#include "core/customers/CharacterBase.h"
#include "dreads/set/DreadSetPreview.h"
#include "dreads/stem/DreadRegistry.h"
#include "dreads/stem/DreadStem.h"
#include "dreads/stem/DreadStemAttachment.h"
#include "dreads/stem/DreadStemPaintHelper.h"
#include "dreads/stem/DreadTemplateProvider.h"
#include "dreads/tools/DreadGrowSurface.h"
#include "dreads/tools/DreadMaskTextureMerger.h"
#include "core/scoring/Hair.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/io/Log.h"

namespace Game {

using engine::Vector3;

// Looks up the owner and the grow surfaces once; CheckContainsGrowSurface compares against this
// list, so a surface added later is not recognised.
void DreadCharacter::OnCreated() {
    _character = GetGameObject()->GetComponentInParent<CharacterBase>(true);
    _growSurfaces = GetGameObject()->GetComponentsInChildren<DreadGrowSurface>(true);
}

// Keeps the registry it registered with, so that OnDisabled leaves that same one and RemoveDreads
// can tell whether the character is registered.
void DreadCharacter::OnEnabled() {
    _dreadRegistry = DreadRegistry::RequireInstance();
    _dreadRegistry->RegisterCharacter(this);
}

void DreadCharacter::OnDisabled() {
    // The registry may already be gone when the character is disabled, and then there is nothing
    // to leave.
    if (DreadRegistry* registry = _dreadRegistry.Get()) registry->DeregisterCharacter(this);
    _dreadRegistry.Reset();
}

bool DreadCharacter::CheckContainsGrowSurface(const DreadGrowSurface* surface) const {
    for (const DreadGrowSurface* own : _growSurfaces)
        if (own == surface) return true;
    return false;
}

// The caller's container wins, then the authored dreadContainer, then this object itself, so the
// result is always usable as a parent. The cast is needed because this method is const while new
// stems need a parent they can change.
engine::Transform* DreadCharacter::ContainerOr(engine::Transform* container) const {
    if (container) return container;
    if (engine::Transform* own = dreadContainer.Get()) return own;
    return const_cast<engine::Transform*>(GetTransform());
}

// Reads the stems without changing them. Each pointer must be valid, since entries are used
// without a check.
DreadSetData DreadCharacter::Capture(const std::vector<DreadStem*>& stems) const {
    const engine::Transform* frame = GetTransform();
    const engine::Quaternion inverseFrame = engine::Quaternion::Inverse(frame->Rotation());
    DreadSetData set;
    set.dreadStems.reserve(stems.size());
    for (DreadStem* stem : stems) {
        DreadSetData::DreadStemInfo info;
        info.type = stem->StemType();
        info.color = stem->LastPaintColor();
        info.expectedLength = stem->GetExpectedLength();
        info.isTipGlued = stem->IsTipGlued();
        info.stemForwardRotation = stem->GetStemGrowRotationLocal();
        const engine::Transform* root = stem->GetTransform();
        info.localBasePosition = frame->InverseTransformPoint(root->Position());
        // World rotation is frame x local, so the local one is inverse(frame) x world: with the
        // frame turned 90 degrees about y and the root 120, 30 is stored.
        info.localBaseRotation = inverseFrame * root->Rotation();
        info.localTipPosition = frame->InverseTransformPoint(stem->GetTipPosition());
        Vector3 p0, p1, p2;
        // The curve's points are stored as they are now; CreateDreads does not read them but
        // shapes the stem from its length, grow rotation and glued tip.
        stem->EvalDreadBasePoints(p0, p1, p2);
        info.bp0 = frame->InverseTransformPoint(p0);
        info.bp1 = frame->InverseTransformPoint(p1);
        info.bp2 = frame->InverseTransformPoint(p2);
        const engine::Quaternion inverseStem = engine::Quaternion::Inverse(root->Rotation());
        for (const auto& ref : stem->AttachmentItems()) {
            const DreadStemAttachment* item = ref.Get();
            // The list can hold references whose item no longer exists; these are skipped, so the
            // set may have fewer attachments than the stem has entries.
            if (!item) continue;
            // Attachment poses are relative to the stem's root, not to the character, so they stay
            // valid wherever the stem is placed.
            info.dreadAttachments.push_back({item->ItemId(), item->AttachedAtT(),
                                             root->InverseTransformPoint(item->GetTransform()->Position()),
                                             inverseStem * item->GetTransform()->Rotation(),
                                             item->GetTransform()->LocalScale()});
        }
        set.dreadStems.push_back(std::move(info));
    }
    return set;
}

DreadSetData DreadCharacter::LiveDreads() const {
    // A copy: the shared list is overwritten by the next collection.
    const std::vector<DreadStem*> stems = DreadRegistry::CollectCharacterDreads(this);
    return Capture(stems);
}

// Adds to what the character already wears; call RemoveDreads first to replace it. The provider
// must have a template for every stem type in the set.
void DreadCharacter::CreateDreads(const DreadSetData& set, bool clearHair, engine::Transform* container) {
    engine::Transform* parent = ContainerOr(container);
    DreadTemplateProvider& provider = DreadTemplateProvider::Instance();
    for (const auto& info : set.dreadStems) {
        DreadStem* templ = provider.GetFirstStem(info.type);
        engine::GameObject* copy = engine::Object::Instantiate(templ->GetGameObject(), parent, false);
        auto* stem = copy->GetComponent<DreadStem>();
        stem->Init(this);
        stem->ColorPaintClear(info.color);
        copy->GetTransform()->SetLocalPosition(info.localBasePosition);
        copy->GetTransform()->SetLocalRotation(info.localBaseRotation);
        stem->SetExpectedLength(info.expectedLength);
        stem->SetStemGrowRotationLocal(info.stemForwardRotation);
        // The stored tip is a local position, so it goes through the parent to world space. Gluing
        // comes after the root pose, length and grow rotation, which are part of the stem's shape.
        if (info.isTipGlued) stem->GlueTip(parent->TransformPoint(info.localTipPosition), false);
        // Both calls work at the root point and so must follow the placement above; clearing comes
        // first so that the colour is painted onto the cleared spot.
        if (clearHair) {
            stem->ClearHairAtRootPoint();
            stem->PaintHairAtRootPoint();
        }
        for (const auto& attachment : info.dreadAttachments) {
            DreadStemAttachment* itemTemplate = provider.GetAttachmentOrFirst(attachment.itemId);
            // The item is parented beside the stem, not under it; AddAttachmentItem is what ties
            // the two together. Its place on the curve is set before that, so the stem receives an
            // item that already knows its t.
            engine::GameObject* itemCopy = engine::Object::Instantiate(itemTemplate->GetGameObject(), parent, false);
            auto* item = itemCopy->GetComponent<DreadStemAttachment>();
            item->SetAttachedAtT(attachment.attachedAtT);
            stem->AddAttachmentItem(item);
        }
    }
}

// Leaves the same marks in the hair as CreateDreads with clearHair, but without making stems: the
// template lends its paint helper and clear radius, and the set supplies position and colour.
void DreadCharacter::ClearHairOnly(const DreadSetData& set) {
    const engine::Transform* parent = ContainerOr(nullptr);
    DreadTemplateProvider& provider = DreadTemplateProvider::Instance();
    for (const auto& info : set.dreadStems) {
        DreadStem* templ = provider.GetFirstStem(info.type);
        const Vector3 p = parent->TransformPoint(info.localBasePosition);
        // The root's forward axis in world space serves as the surface normal; with both rotations
        // at identity it is (0, 0, 1).
        const Vector3 n = (parent->Rotation() * info.localBaseRotation) * Vector3::Forward();
        if (DreadStemPaintHelper* helper = templ->PaintHelper()) {
            helper->ClearHair(p, n, templ->HairClearRadius());
            helper->PaintHairColor(p, templ->HairClearRadius(), info.color);
        }
    }
}

// Overwrites the stem colours in the set with the hair colour found at each root. Where there is
// no helper or the read fails, the stored colour stays and the stem's index is logged.
void DreadCharacter::UpdateDreadColorFromHair(DreadSetData& set) {
    const engine::Transform* parent = ContainerOr(nullptr);
    DreadTemplateProvider& provider = DreadTemplateProvider::Instance();
    for (std::size_t i = 0; i < set.dreadStems.size(); ++i) {
        auto& info = set.dreadStems[i];
        DreadStem* templ = provider.GetFirstStem(info.type);
        const Vector3 p = parent->TransformPoint(info.localBasePosition);
        const Vector3 n = (parent->Rotation() * info.localBaseRotation) * Vector3::Forward();
        engine::Color color;
        // ReadHairValues also returns a height, which is not used here.
        float height = 0.0f;
        DreadStemPaintHelper* helper = templ->PaintHelper();
        if (helper && helper->ReadHairValues(p, n, color, height))
            info.color = color;
        else
            engine::Log::Error("Failed to read dread color from hair. Dread stem index: " + std::to_string(i));
    }
}

bool DreadCharacter::CheckHasDreads() const {
    const engine::Transform* container = dreadContainer.Get();
    if (!container || container->ChildCount() == 0) return false;
    // Only the first child is examined. CreateDreads adds each stem before its attachments, so in
    // a container filled by it alone the first child is a stem.
    return container->GetChild(0)->GetGameObject()->GetComponent<DreadStem>() != nullptr;
}

void DreadCharacter::RemoveDreads() {
    // The reference is set only between OnEnabled and OnDisabled, so a disabled character keeps
    // its stems.
    if (!_dreadRegistry.Get()) return;
    const std::vector<DreadStem*> stems = DreadRegistry::CollectCharacterDreads(this);
    for (DreadStem* stem : stems) engine::Object::Destroy(stem->GetGameObject());
}

void DreadCharacter::InitPreview(const DreadSetData* set) {
    if (DreadSetPreview* preview = dreadPreview.Get()) preview->InitPreview(set);
}

void DreadCharacter::RemovePreview() {
    if (DreadSetPreview* preview = dreadPreview.Get()) preview->RemovePreview();
}

// Does nothing unless the character, its head hair and the merger on that hair all exist.
void DreadCharacter::ForceResetDreadGrowMask() {
    Hair* hair = _character ? _character->HeadHair() : nullptr;
    DreadMaskTextureMerger* merger = hair ? hair->GetGameObject()->GetComponent<DreadMaskTextureMerger>() : nullptr;
    if (!merger) return;
    // The mask is emptied before the composite is rebuilt, so the composite loses the old dots at
    // once; only then are the stems told to paint theirs again.
    merger->ClearDreadMask();
    merger->UpdateCompositeMaskIfDirty();
    // The stems paint their dots again after this frame's updates.
    if (DreadRegistry* registry = DreadRegistry::Instance()) registry->InvalidateDreadMask();
}

}  // namespace Game
