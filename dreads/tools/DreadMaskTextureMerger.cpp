/*
 * Multiplies the hair height paintable's own mask by the painted dread mask and installs the
 * product as that paintable's mask. Creation finds both paintables, and start saves the original
 * mask, swaps in the composite and records one draw that every rebuild replays. Later changes only
 * set a dirty flag, which the next frame turns into a single rebuild. Destruction puts the
 * original mask back.
 */
#include "dreads/tools/DreadMaskTextureMerger.h"

#include <stdexcept>

#include "core/utils/RTUtils.h"
#include "dreads/stem/DreadRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/paint/PaintableTexture.h"
#include "engine/render/CommandBuffer.h"
#include "engine/render/GL.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

namespace Game {

namespace {
// Returns the first paintable with this slot name and throws when there is none, so callers never
// get null.
engine::PaintableTexture* FindBySlot(engine::GameObject* object, const std::string& slot) {
    for (engine::PaintableTexture* texture : object->GetComponents<engine::PaintableTexture>())
        if (texture->SlotName() == slot) return texture;
    throw std::runtime_error("Cannot find the paintable texture of the material slot " + slot);
}
}  // namespace

DreadMaskTextureMerger::DreadMaskTextureMerger() = default;
DreadMaskTextureMerger::~DreadMaskTextureMerger() = default;

// Does nothing when the name is already registered, so it can be called repeatedly.
void DreadMaskTextureMerger::RegisterMergeShader() {
    if (engine::Shader::Find(kMergeShaderName)) return;
    engine::ShaderProgram program;
    program.fragment = [](const engine::FragmentInput& in, const engine::Material& m) {
        // Starts at 1, the neutral factor, so an unset texture leaves the other unchanged. Red
        // values of 0.5 and 0.5 give 0.25.
        float v = 1.0f;
        for (const char* slot : {"_Texture0", "_Texture1"})
            if (const auto texture = m.GetTexture(slot)) v *= texture->Sample(in.uv.x, in.uv.y).r;
        return engine::Color(v, v, v, 1.0f);
    };
    engine::Shader::Register(kMergeShaderName, std::move(program));
}

void DreadMaskTextureMerger::OnCreated() {
    _paintHairHeight = FindBySlot(GetGameObject(), paintSlotHairHeight);
    _paintDreadMask = FindBySlot(GetGameObject(), paintSlotDreadMask);
}

void DreadMaskTextureMerger::OnEnabled() {
    _dreadRegistry = DreadRegistry::RequireInstance();
    _dreadRegistry->RegisterDreadMaskMerger(this);
}

void DreadMaskTextureMerger::OnDisabled() {
    if (_dreadRegistry) _dreadRegistry->DeregisterDreadMaskMerger(this);
    _dreadRegistry = nullptr;
}

void DreadMaskTextureMerger::OnStarted() {
    if (!_paintHairHeight || !_paintDreadMask) return;  // creation failed and said why
    // Must be read before the composite is installed below, or the merge would take its own output
    // as input.
    _origHairMask = _paintHairHeight->MaskTexture();
    if (!_origHairMask) throw std::runtime_error("There's no blur mask for hair height paintable texture.");
    // The dread mask is drawn into from now on, whether or not its paintable was activated yet.
    _paintDreadMask->Activate();
    const auto dreadMask = _paintDreadMask->Current();
    engine::RenderTextureDescriptor descriptor;
    descriptor.width = _origHairMask->Width();
    // Same size as the original mask, so the merge loses none of its resolution.
    descriptor.height = _origHairMask->Height();
    descriptor.depthBufferBits = 0;
    descriptor.colorFormat = dreadMask ? dreadMask->Format() : engine::RenderTextureFormat::ARGB32;
    descriptor.sRGB = true;
    descriptor.useMipMap = false;
    _compositeTexture = std::make_shared<engine::RenderTexture>(descriptor, kCompositeName);
    _compositeTexture->SetFilterMode(engine::FilterMode::Bilinear);
    _paintHairHeight->SetMaskTexture(_compositeTexture);

    _cmd = std::make_unique<engine::CommandBuffer>("DreadMaskTextureMerger");
    // The projection maps the square from 0 to 1 in x and y onto the whole target. The shift of 10
    // in z stays well inside the -100 to 100 depth range.
    _cmd->SetViewProjectionMatrices(
            engine::Matrix4x4::TRS(engine::Vector3(0, 0, 10), engine::Quaternion::Identity(), engine::Vector3::One()),
            engine::Matrix4x4::Ortho(0, 1, 0, 1, -100, 100));
    _cmd->SetRenderTarget(_compositeTexture);
    // The buffer reads the material when it runs, so the one recorded draw serves every rebuild.
    _cmd->DrawMesh(Vessar::Utils::RTUtils::GetQuad(), engine::Matrix4x4::Identity(), material, 0, 0);
    // Fills the composite at once, as it is already installed as the mask and no dirty flag is
    // needed for the first build.
    UpdateCompositeMaskInternal();
}

void DreadMaskTextureMerger::OnFrame() { UpdateCompositeMaskIfDirty(); }

// Clearing the flag here means that several changes between two frames cost one rebuild.
void DreadMaskTextureMerger::UpdateCompositeMaskIfDirty() {
    if (!_isCompositeMaskDirty) return;
    _isCompositeMaskDirty = false;
    UpdateCompositeMaskInternal();
}

void DreadMaskTextureMerger::UpdateCompositeMaskInternal() {
    // There is no command buffer before start or after destruction, so early and late calls do
    // nothing.
    if (!_cmd || !material || !_paintDreadMask) return;
    material->SetTexture("_Texture0", _origHairMask);
    material->SetTexture("_Texture1", _paintDreadMask->Current());
    // The buffer switches the render target, so the active one is saved and put back for whoever
    // was drawing.
    const auto previous = engine::RenderTexture::Active();
    engine::Graphics::ExecuteCommandBuffer(*_cmd);
    engine::RenderTexture::SetActive(previous);
    // The draw has already run, so the material can let go of both textures and not keep them
    // alive.
    material->SetTexture("_Texture0", nullptr);
    material->SetTexture("_Texture1", nullptr);
    ++_builds;
}

// Resets the dread mask to white. As white multiplies by 1, the next rebuild gives the original
// mask's red values again.
void DreadMaskTextureMerger::ClearDreadMask() {
    if (!_paintDreadMask) return;
    _paintDreadMask->Activate();
    const auto previous = engine::RenderTexture::Active();
    engine::RenderTexture::SetActive(_paintDreadMask->Current());
    // Clears colour only; the first argument leaves depth alone.
    engine::GL::Clear(false, true, engine::Color(1, 1, 1, 1));
    engine::RenderTexture::SetActive(previous);
    _isCompositeMaskDirty = true;
}

void DreadMaskTextureMerger::OnDestroyed() {
    // Restores the original only while the composite is still installed, so a mask set by other
    // code is kept. This comes before the composite is destroyed, so the paintable is not left
    // with a dead texture.
    if (_paintHairHeight && _paintHairHeight->MaskTexture() == _compositeTexture && _compositeTexture)
        _paintHairHeight->SetMaskTexture(_origHairMask);
    if (_compositeTexture) _compositeTexture->Destroy();
    _compositeTexture.reset();
    _cmd.reset();
}

}  // namespace Game
