#pragma once

#include <string>
#include <unordered_set>
#include <vector>

#include "core/utils/Singleton.h"
#include "dreads/evaluation/DreadCompStateRecorder.h"
#include "engine/content/JsonMapper.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace Game {

class DreadCharacter;
class DreadGrowSurface;
class DreadMaskTextureMerger;
class DreadSphereCollider;
class DreadStem;

/// The scene singleton of the dread feature: characters, stems, sphere
/// colliders, grow surfaces and mask mergers register here while enabled, and every dread
/// component finds the others through it. It redraws the dread grow mask after
/// the frame's updates when a stem came or went, and reads the hair colour and
/// height under a point of the scalp. The lists hold references only.
class DreadRegistry : public Quendal::Utils::Singleton<DreadRegistry> {
public:
    /// After the stems (20010) in the late phase, so a frame's changes are
    /// redrawn in that frame.
    static constexpr int kExecutionOrder = 20020;

    /// The evaluation's GPU state recorder.
    engine::Ref<DreadCompStateRecorder> compStateRecorder;
    /// Layers the hair ray hits: every layer but layer 2.
    int paintHairLayers = ~(1 << 2);
    int paintGroupHairColor = 0;
    int paintGroupHairHeight = 1;
    /// Material texture property of the hair-line mask.
    std::string hairMaskHeightMatSlot = "_HairLineMask";

    ENGINE_FIELDS(DreadRegistry, compStateRecorder, paintHairLayers, paintGroupHairColor, paintGroupHairHeight,
                  hairMaskHeightMatSlot)

    /// The registry of the scene; throws "DreadRegistry instance is not
    /// available." when there is none.
    static DreadRegistry* RequireInstance();

    const std::vector<DreadCharacter*>& Characters() const { return _characters; }
    const std::vector<DreadStem*>& Stems() const { return _stems; }
    const std::vector<DreadSphereCollider*>& Colliders() const { return _colliders; }
    const std::vector<DreadGrowSurface*>& GrowSurfaces() const { return _growSurface; }
    const std::vector<DreadMaskTextureMerger*>& MaskMergers() const { return _maskMergers; }
    DreadCompStateRecorder* CompStateRecorder() const { return compStateRecorder.Get(); }

    void RegisterCharacter(DreadCharacter* c);
    void DeregisterCharacter(DreadCharacter* c);
    /// Also marks the grow mask dirty.
    void RegisterStem(DreadStem* s);
    void DeregisterStem(DreadStem* s);
    void RegisterCollider(DreadSphereCollider* c);
    void DeregisterCollider(DreadSphereCollider* c);
    void RegisterGrowSurface(DreadGrowSurface* s);
    void DeregisterGrowSurface(DreadGrowSurface* s);
    /// Also marks the grow mask dirty.
    void RegisterDreadMaskMerger(DreadMaskTextureMerger* m);
    void DeregisterDreadMaskMerger(DreadMaskTextureMerger* m);
    /// The first registered character that contains the surface; throws "Cannot find a DreadCharacter owner of the
    /// " and the surface's object name when none does.
    DreadCharacter* FindDreadCharacter(const DreadGrowSurface* surface) const;
    /// Marks the grow mask for a redraw after this frame's updates.
    void InvalidateDreadMask() { _isDreadGrowMaskDirty = true; }
    bool IsDreadGrowMaskDirty() const { return _isDreadGrowMaskDirty; }

    /// The registered stems of a character, in registration order. One shared
    /// list, overwritten by every call: copy it before changing the stem set or
    /// calling again.
    static const std::vector<DreadStem*>& CollectCharacterDreads(const DreadCharacter* character);
    /// Colour and height of the hair under a scalp point (a ray from 0.1 outside
    /// along -normal, 0.2 long). False with white and 0 when the ray misses or
    /// hits a collider without a paintable model (logged once per collider);
    /// throws when the model lacks a colour or height texture.
    bool ReadHairValues(engine::Vector3 position, engine::Vector3 normal, engine::Color& color, float& height) const;

    void OnLateFrame() override;

    /// Times the grow mask was redrawn (each a full clear and restamp).
    int GrowMaskRedrawCount() const { return _growMaskRedraws; }

private:
    static std::vector<DreadStem*>& TmpStemList();

    std::vector<DreadCharacter*> _characters;
    std::vector<DreadStem*> _stems;
    std::vector<DreadSphereCollider*> _colliders;
    std::vector<DreadGrowSurface*> _growSurface;
    std::vector<DreadMaskTextureMerger*> _maskMergers;
    mutable std::unordered_set<int> _reportedNonPaintColliders;  // instance ids
    bool _isDreadGrowMaskDirty = false;
    int _growMaskRedraws = 0;
};

/// The painting library's gamma conversion used by the dread code: x^2.2 in a
/// linear colour space, else x.
float DreadGamma(float x);

}  // namespace Game
