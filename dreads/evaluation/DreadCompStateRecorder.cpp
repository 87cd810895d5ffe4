/*
 * Uploads dread stems to a compute shader and reads back a grid of packed cell values that
 * describes them inside an evaluation area. One of the two update methods fills the stem buffer,
 * then EvalDreadStateData dispatches the kernel and copies the cells out. Each upload serves one
 * evaluation, tracked by a flag. UpdateCubeTexture paints a preview from the member array, which
 * the overload returning a span fills.
 */
#include "dreads/evaluation/DreadCompStateRecorder.h"

#include <algorithm>
#include <stdexcept>

#include "dreads/evaluation/DreadEvalArea.h"
#include "engine/core/Transform.h"
#include "engine/render/ComputeBuffer.h"
#include "engine/render/ComputeShader.h"
#include "engine/render/RenderTexture.h"

namespace Game {

namespace {
// Each texel stands for one grid cell, so point filtering keeps neighbouring cells from blending.
// Random write is needed only for the texture the kernel writes to.
std::shared_ptr<engine::RenderTexture> MakeCubeTexture(bool randomWrite, const char* name) {
    engine::RenderTextureDescriptor d;
    d.width = d.height = d.volumeDepth = DreadStateGrid::TEXTURE_SIDE;
    d.colorFormat = engine::RenderTextureFormat::ARGB32;
    d.dimension = engine::TextureDimension::Tex3D;
    d.enableRandomWrite = randomWrite;
    d.useMipMap = false;
    d.sRGB = false;
    auto texture = std::make_shared<engine::RenderTexture>(d, name);
    texture->SetFilterMode(engine::FilterMode::Point);
    texture->SetWrapMode(engine::TextureWrapMode::Clamp);
    texture->Create();
    return texture;
}
}  // namespace

void DreadCompStateRecorder::OnCreated() { EnsureResources(); }

void DreadCompStateRecorder::EnsureResources() {
    // The shader doubles as the "already built" mark, so repeated calls are cheap. A failed shader
    // look-up throws before it is set, and the next call tries again.
    if (_shader) return;
    if (!computeShaderProto) computeShaderProto = engine::ComputeShader::Find(DefaultShaderName);
    if (!computeShaderProto)
        throw std::runtime_error(std::string("DreadCompStateRecorder: no compute shader \"") + DefaultShaderName +
                                 "\" is registered");
    // The parameters are set on this copy, not on the prototype object.
    _shader = std::make_shared<engine::ComputeShader>(*computeShaderProto);
    _kernel = _shader->FindKernel("CaptureCompState");
    _renderTexture = MakeCubeTexture(true, "DreadCompState");
    _previewTexture = MakeCubeTexture(false, "DreadCompStatePreview");
    _dreadArray.assign(MAX_DREAD_COUNT, DreadData{});
    _dreadBuffer = std::make_shared<engine::ComputeBuffer>(MAX_DREAD_COUNT, STRIDE_SIZE);
    // One 32-bit word per cell, which is how the kernel views this buffer.
    _stateBuffer = std::make_shared<engine::ComputeBuffer>(DreadStateGrid::CELL_COUNT, 4);
    _readBack.assign(DreadStateGrid::CELL_COUNT, 0u);
}

// Clearing the shader also clears the mark tested by EnsureResources, so a later update call
// builds everything anew.
void DreadCompStateRecorder::OnDestroyed() {
    if (_dreadBuffer) _dreadBuffer->Release();
    if (_stateBuffer) _stateBuffer->Release();
    if (_renderTexture) _renderTexture->Release();
    _renderTexture.reset();
    _previewTexture.reset();
    _shader.reset();
    _dreadBuffer.reset();
    _stateBuffer.reset();
}

// Takes the points as they are, so they must already be in the world space that the evaluation
// area's matrix maps from. Pass the returned count on to EvalDreadStateData, as stems beyond
// MAX_DREAD_COUNT are dropped.
int DreadCompStateRecorder::UpdateCurveBuffer(std::span<const DreadData> dreads) {
    EnsureResources();
    const int n = static_cast<int>(std::min<std::size_t>(dreads.size(), MAX_DREAD_COUNT));
    std::copy_n(dreads.begin(), n, _dreadArray.begin());
    // The whole array is uploaded, and entries from n on may still hold stems of an earlier call;
    // the count given to the kernel keeps them out of the result.
    _dreadBuffer->SetData(_dreadArray);
    _bufferFilled = true;
    return n;
}

int DreadCompStateRecorder::UpdateCurveBufferFromDreadSet(const engine::Transform& dreadCharacterFrame,
                                                          const DreadSetData& dreadSet) {
    EnsureResources();
    const int n = static_cast<int>(std::min<std::size_t>(dreadSet.dreadStems.size(), MAX_DREAD_COUNT));
    for (int i = 0; i < n; ++i) {
        const auto& info = dreadSet.dreadStems[i];
        DreadData& d = _dreadArray[i];
        // The set's points are relative to the character frame and are moved to world space here,
        // before the area's matrix is applied in the kernel.
        d.bp0 = dreadCharacterFrame.TransformPoint(info.bp0);
        d.bp1 = dreadCharacterFrame.TransformPoint(info.bp1);
        d.bp2 = dreadCharacterFrame.TransformPoint(info.bp2);
        d.color[0] = info.color.r;
        d.color[1] = info.color.g;
        d.color[2] = info.color.b;
        d.dreadType = static_cast<std::int32_t>(info.type);
    }
    _dreadBuffer->SetData(_dreadArray);
    // Set for an empty set too, so evaluating zero stems is allowed and gives cells without
    // samples.
    _bufferFilled = true;
    return n;
}

void DreadCompStateRecorder::EvalDreadStateData(const DreadEvalArea& evalArea, int dreadCount,
                                                std::span<std::uint32_t> outDataArray) {
    if (!_bufferFilled)
        throw std::logic_error(
                "Dread data buffer was not prepared.Make sure you call either of "
                "UpdateCurveBufferFromCharacterDreads() orUpdateCurveBufferFromDreadSet() methods prior to this "
                "call.");
    _shader->SetInt("_TextureSize", TEXTURE_SIDE);
    _shader->SetTexture(_kernel, "_Texture3D", _renderTexture);
    _shader->SetInt("_DreadCount", std::clamp(dreadCount, 0, MAX_DREAD_COUNT));
    _shader->SetBuffer(_kernel, "_DreadBuffer", _dreadBuffer);
    _shader->SetBuffer(_kernel, "_StateDataBuffer", _stateBuffer);
    // Maps the area to the unit cube, where the kernel multiplies each coordinate by the grid side
    // to find its cell; samples outside the cube match no cell.
    _shader->SetMatrix("_TransformMatrix", evalArea.WorldToUnitCubeMatrix());
    // One group is enough, because the kernel is registered with a group size of the grid side on
    // all three axes, one thread per cell.
    _shader->Dispatch(_kernel, 1, 1, 1);
    // The next evaluation needs a fresh upload, even for the same stems.
    _bufferFilled = false;
    _stateBuffer->GetData(_readBack);
    // A shorter output gets only the first cells, and a longer one keeps its old values past the
    // end.
    std::copy_n(_readBack.begin(), std::min(_readBack.size(), outDataArray.size()), outDataArray.begin());
}

// The returned span views the member array, so the next call of this overload overwrites what it
// shows.
std::span<const std::uint32_t> DreadCompStateRecorder::EvalDreadStateData(const DreadEvalArea& evalArea,
                                                                          int dreadCount) {
    EvalDreadStateData(evalArea, dreadCount, _stateArray);
    return _stateArray;
}

std::span<const std::uint32_t> DreadCompStateRecorder::EvalDreadStateDataFromDreadSet(
        const engine::Transform& dreadCharacterFrame, const DreadEvalArea& evalArea, const DreadSetData& dreadSet) {
    // The count comes from the upload, so a set cut to MAX_DREAD_COUNT is evaluated with the
    // number of stems really stored.
    const int count = UpdateCurveBufferFromDreadSet(dreadCharacterFrame, dreadSet);
    return EvalDreadStateData(evalArea, count);
}

void DreadCompStateRecorder::UpdateCubeTexture() {
    EnsureResources();
    constexpr int side = TEXTURE_SIDE;
    engine::PixelBuffer& pixels = _previewTexture->EditPixels();
    for (int x = 0; x < side; ++x)
        for (int y = 0; y < side; ++y)
            for (int z = 0; z < side; ++z) {
                const std::uint32_t cell = _stateArray[DreadStateGrid::CellIndex(x, y, z)];
                // Packed fields run from 0 to 15, so a stored 5 becomes a hue of about 0.33, which
                // is green.
                const float hue =
                        static_cast<float>(DreadStateGrid::ReadPackedValue(cell, DreadStateGrid::BIT_HUE)) / 15.0f;
                engine::Color c = engine::Color::HSVToRGB(hue, 1.0f, 1.0f, false);
                // Opacity shows only the classic kind: 15 samples give 1, and a cell holding just
                // the other kinds is fully transparent.
                c.a = static_cast<float>(DreadStateGrid::ReadPackedValue(cell, DreadStateGrid::BIT_POS_CLASSIC)) /
                      15.0f;
                // x runs fastest, then y, then z, matching the kernel's own texture writes: x 1, y
                // 2, z 0 lands at 2 * side + 1.
                pixels.Set((z * side + y) * side + x, c);
            }
}

}  // namespace Game
