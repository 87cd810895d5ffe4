#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "core/content/DreadSetData.h"
#include "dreads/evaluation/DreadStateGrid.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/math/Vector3.h"

namespace engine {
class ComputeBuffer;
class ComputeShader;
class RenderTexture;
class Transform;
}  // namespace engine

namespace Game {

class DreadEvalArea;

/// Builds the dread state grid of a head of dreads with the "CaptureCompState" kernel, from live stems or from a
/// stored set. One serves the scene. A capture is a fill followed by exactly one evaluation; each evaluation
/// returns the one state array, valid until the next capture.
class DreadCompStateRecorder : public engine::MonoBehaviour {
public:
    static constexpr int TEXTURE_SIDE = DreadStateGrid::TEXTURE_SIDE;
    static constexpr int MAX_DREAD_COUNT = 64;
    static constexpr int STRIDE_SIZE = 52;
    /// Name of the shader the recorder copies when none is given.
    static constexpr const char* DefaultShaderName = "Dreads/DreadCompState";

    /// One stem as the kernel reads it (world space).
    struct DreadData {
        engine::Vector3 bp0, bp1, bp2;
        float color[3] = {0, 0, 0};
        std::int32_t dreadType = 0;
    };
    static_assert(sizeof(DreadData) == STRIDE_SIZE);

    /// The shader that holds the kernel (the registered DefaultShaderName one when not set before creation).
    std::shared_ptr<engine::ComputeShader> computeShaderProto;

    /// Fills the dread buffer from stems given as kernel records (at most the first 64); returns the count.
    int UpdateCurveBuffer(std::span<const DreadData> dreads);
    /// Fills the dread buffer from a stored set posed on the dread character's frame; returns the count.
    int UpdateCurveBufferFromDreadSet(const engine::Transform& dreadCharacterFrame, const DreadSetData& dreadSet);
    /// Runs the kernel over the filled buffer in the area and writes the 512 cells to outDataArray. Throws
    /// std::logic_error when no fill came since the last evaluation (no kernel runs then).
    void EvalDreadStateData(const DreadEvalArea& evalArea, int dreadCount, std::span<std::uint32_t> outDataArray);
    /// The same into the recorder's state array, which it returns.
    std::span<const std::uint32_t> EvalDreadStateData(const DreadEvalArea& evalArea, int dreadCount);
    /// A stored set on a dread character's frame, evaluated in evalArea.
    std::span<const std::uint32_t> EvalDreadStateDataFromDreadSet(const engine::Transform& dreadCharacterFrame,
                                                                  const DreadEvalArea& evalArea,
                                                                  const DreadSetData& dreadSet);
    /// Draws the state array into the preview texture (hue as colour, classic presence as alpha).
    void UpdateCubeTexture();

    /// The last grid.
    const DreadStateGrid::Cells& StateArray() const { return _stateArray; }
    const std::shared_ptr<engine::RenderTexture>& PreviewTexture() const { return _previewTexture; }
    const std::shared_ptr<engine::RenderTexture>& StateTexture() const { return _renderTexture; }

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    void EnsureResources();

    std::shared_ptr<engine::ComputeShader> _shader;
    int _kernel = -1;
    std::shared_ptr<engine::RenderTexture> _renderTexture;
    std::shared_ptr<engine::RenderTexture> _previewTexture;
    std::shared_ptr<engine::ComputeBuffer> _dreadBuffer;
    std::shared_ptr<engine::ComputeBuffer> _stateBuffer;
    std::vector<DreadData> _dreadArray;
    std::vector<std::uint32_t> _readBack;
    DreadStateGrid::Cells _stateArray{};
    bool _bufferFilled = false;
};

/// Registers the shader that holds "CaptureCompState" under DreadCompStateRecorder::DefaultShaderName.
void RegisterDreadCompStateShader();

}  // namespace Game
