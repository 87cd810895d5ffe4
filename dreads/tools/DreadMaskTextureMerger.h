#pragma once

#include <memory>
#include <string>

#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"

namespace engine {
class CommandBuffer;
class Material;
class PaintableTexture;
class RenderTexture;
class Texture;
}  // namespace engine

namespace Game {

class DreadRegistry;

/// Keeps the hair-height painting of a head from growing hair where dreads are rooted: the head's authored hair
/// mask and the painted dread mask (white, with a black dot under every stem root) are merged by `material` into a
/// composite that the hair-height texture uses as its mask instead of the authored one. Sits on the head hair's
/// paintable object; registered with the dread registry while enabled, which redraws the dread mask after a frame
/// in which stems came or went.
class DreadMaskTextureMerger : public engine::MonoBehaviour {
public:
    /// Name of the shipped merge shader: the product of the red channels of "_Texture0" and "_Texture1".
    static constexpr const char* kMergeShaderName = "Dreads/MaskMerge";
    /// Name of the composite render texture.
    static constexpr const char* kCompositeName = "$CompositeDreadMask";

    /// The merge material: reads "_Texture0" (the authored hair mask) and "_Texture1" (the dread mask).
    std::shared_ptr<engine::Material> material;
    /// Material slot names of the object's two paintable textures.
    std::string paintSlotHairHeight = "_HairHeight";
    std::string paintSlotDreadMask = "_DreadMask";

    ENGINE_FIELDS(DreadMaskTextureMerger, material, paintSlotHairHeight, paintSlotDreadMask)

    DreadMaskTextureMerger();
    ~DreadMaskTextureMerger() override;

    /// Registers the merge shader (once per process).
    static void RegisterMergeShader();

    /// Marks the composite for a rebuild on the next frame.
    void InvalidateCompositeMask() { _isCompositeMaskDirty = true; }
    /// Rebuilds the composite at once when it is marked.
    void UpdateCompositeMaskIfDirty();
    /// Clears the painted dread mask to white and marks the composite.
    void ClearDreadMask();

    bool IsCompositeMaskDirty() const { return _isCompositeMaskDirty; }
    /// The composite mask (null before the first frame).
    const std::shared_ptr<engine::RenderTexture>& CompositeTexture() const { return _compositeTexture; }
    /// The authored hair mask the composite starts from.
    const std::shared_ptr<engine::Texture>& OriginalHairMask() const { return _origHairMask; }
    /// The painted dread mask.
    engine::PaintableTexture* DreadMask() const { return _paintDreadMask; }
    /// Times the composite was built.
    int CompositeBuildCount() const { return _builds; }

    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnStarted() override;
    void OnFrame() override;
    void OnDestroyed() override;

private:
    void UpdateCompositeMaskInternal();

    engine::PaintableTexture* _paintHairHeight = nullptr;
    engine::PaintableTexture* _paintDreadMask = nullptr;
    std::shared_ptr<engine::Texture> _origHairMask;
    std::shared_ptr<engine::RenderTexture> _compositeTexture;
    std::unique_ptr<engine::CommandBuffer> _cmd;
    DreadRegistry* _dreadRegistry = nullptr;
    bool _isCompositeMaskDirty = false;
    int _builds = 0;
};

}  // namespace Game
