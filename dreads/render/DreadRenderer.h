#pragma once

#include <memory>
#include <vector>

#include "dreads/render/DreadTubeKernels.h"
#include "engine/content/MathFields.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/TextureFormat.h"

namespace engine {
class CommandBuffer;
class ComputeBuffer;
class ComputeShader;
class Material;
class Mesh;
}  // namespace engine

namespace Game {

/// Draws one quadratic Bezier curve as a round tube with rounded ends. The CPU uploads the three control points and
/// the ring table; the compute kernels "ComputeCurvePoints" and "ComputeSideVertices" of the shader asset write the
/// ring frames and the tube's vertices. The tube is coloured from a 32 x 1 colour strip that paint operations draw
/// into. Needs a MeshFilter and a MeshRenderer on its object. A copy of the object (a cut piece, a preview) gets the
/// authored fields only and makes its own resources on its first ConfigureMesh.
class DreadRenderer : public engine::MonoBehaviour {
public:
    static constexpr int PAINT_TEXTURE_WIDTH = 32;
    /// Rings of each rounded end.
    static constexpr int BUTT_CURVE_POINTS = 4;
    /// cos(k x 0.25 x pi/2) for k = 0..4.
    static const float preCompButtCosValues[5];

    /// The compute shader asset; each renderer dispatches its own copy.
    std::shared_ptr<engine::ComputeShader> computeShaderProto;
    /// Radius factor over the curve parameter 0..1.
    engine::AnimationCurve thicknessCurve = engine::AnimationCurve::Constant(0.0f, 1.0f, 1.0f);

    ENGINE_FIELDS(DreadRenderer, computeShaderProto, thicknessCurve)

    void OnStarted() override;
    void OnDestroyed() override;

    /// One-time set-up: colour strip, shader copy, material copy, mesh, control-point buffer.
    void InitializeOnDemand();
    /// Sizes the tube for pointCount body rings and sideCount sides (may be called again to resize).
    void ConfigureMesh(int pointCount, int sideCount);
    /// Rebuilds the tube for a world-space curve of base radius baseRadius.
    void UpdateMesh(engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2, float baseRadius);
    /// thicknessCurve at t.
    float GetThicknessAt(float t) const { return thicknessCurve.Evaluate(t); }

    /// Fills the colour strip (linear values in a linear colour space); restores the active render target.
    void ColorPaintClear(engine::Color color);
    void SetPaintTextureUStart(float u);
    void SetStemLength(float stemExpectedLength, float stemMaxLengthFactor);
    void SetHighlightFactor(float factor);
    float GetHighlightFactor() const { return _highlightFactor; }
    /// A pooled command list "DreadRenderer_ColorPaint" whose unit quad covers the colour strip.
    std::shared_ptr<engine::CommandBuffer> ObtainColorPaintCmd();
    /// Returns a list to the pool.
    void ReleaseColorPaintCmd(std::shared_ptr<engine::CommandBuffer> list);

    std::shared_ptr<engine::RenderTexture> ColorPaintTexture() const { return _colorPaintTexture; }
    std::shared_ptr<engine::Material> Material() const { return _material; }
    float PaintTextureUStart() const { return _paintTextureUStart; }
    /// The tube mesh (null before set-up).
    std::shared_ptr<engine::Mesh> TubeMesh() const { return _mesh; }
    /// This renderer's shader copy (null before set-up).
    std::shared_ptr<engine::ComputeShader> ComputeShaderInstance() const { return _computeShader; }

    /// A width x 1 strip without depth, sRGB, bilinear, clamped, without mip maps.
    static std::shared_ptr<engine::RenderTexture> CreatePaintTexture(int width, engine::RenderTextureFormat format);
    /// Fills the ring table (its length is pointCount + 8) for control points in the renderer's frame.
    static void UpdateInCurvePoints(engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2, float baseRadius,
                                    const engine::AnimationCurve& thickness, std::vector<InCurvePointData>& table);
    /// sideCount + 1 sides; the last repeats the first with percent 1.
    static std::vector<SideData> PrepareSideDataArray(int sideCount);
    /// Triangles between consecutive rings, 6 x sideCount x (ringCount - 1) indices.
    static std::vector<int> PrepareTriIndices(int ringCount, int sideCount, bool capStart, bool capEnd);

private:
    void ReleaseSizedBuffers();
    void CopyVerticesToMesh();

    bool _isInitialized = false;
    std::shared_ptr<engine::RenderTexture> _colorPaintTexture;
    float _paintTextureUStart = 0.0f;
    float _stemLengthFactor = 1.0f;
    float _highlightFactor = 0.0f;
    std::shared_ptr<engine::ComputeShader> _computeShader;
    int _kernelCurvePoints = -1;
    int _kernelCurvePointsThreadGroupsX = 0;
    int _kernelSideVertices = -1;
    int _kernelSideVerticesThreadGroupsX = 0;
    std::shared_ptr<engine::ComputeBuffer> _sidesBuffer;
    std::shared_ptr<engine::ComputeBuffer> _qbPointBuffer;
    std::shared_ptr<engine::ComputeBuffer> _inCurvePointRadiusBuffer;
    std::shared_ptr<engine::ComputeBuffer> _curvePointDataBuffer;
    std::shared_ptr<engine::ComputeBuffer> _vertexBuffer;  // the mesh's vertices as the kernels write them
    std::vector<engine::Vector3> _bezierPointArray = std::vector<engine::Vector3>(3);
    std::vector<SideData> _sideDataArray;
    std::vector<InCurvePointData> _inCurvePointDataArray;
    std::vector<int> _triIndexArray;
    std::vector<VertexData> _vertexReadBack;
    std::vector<engine::Vector3> _positionScratch, _normalScratch;
    std::vector<engine::Vector2> _uvScratch;
    std::shared_ptr<engine::Mesh> _mesh;
    std::shared_ptr<engine::Material> _material;
    engine::Vector4 _upDir{0, 1, 0, 0};
    float _vTwistCompensation = 0.0f;
};

/// Registers the dread renderer's kernels, its tube shader "Dreads/Tube" and its component type.
void RegisterDreadRenderComponents();

}  // namespace Game
