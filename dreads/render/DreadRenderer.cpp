/*
 * Draws one dread as a tube with rounded ends along a quadratic Bezier curve, coloured by a paint
 * texture one pixel high. Long-lived resources are created once on demand; sizing the mesh then
 * allocates the buffers, builds the indices and binds the kernels. After that, each pose update
 * uploads the control points and a table of rings, runs the two kernels in order and copies their
 * vertices into the mesh. Paint command lists come from a pool shared by the renderers. The
 * kernels and the tube shader must be registered before a renderer initialises.
 */
#include "dreads/render/DreadRenderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/utils/QuadBezierUtils.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/io/Log.h"
#include "engine/math/Mathf.h"
#include "engine/render/CommandBuffer.h"
#include "engine/render/ComputeBuffer.h"
#include "engine/render/ComputeShader.h"
#include "engine/render/ComputeShaderResources.h"
#include "engine/render/GL.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"

namespace Game {

using engine::Vector3;

// Cosines of 0, 22.5, 45, 67.5 and 90 degrees. Read backwards they are the sines of the same
// angles, so one table gives both coordinates of a quarter circle.
const float DreadRenderer::preCompButtCosValues[5] = {1.0f, 0.92387953f, 0.70710678f, 0.38268343f, 0.0f};

namespace {
constexpr int kRingSlotsOfEnds = 2 * DreadRenderer::BUTT_CURVE_POINTS;

// Created on first use and shared by the renderers. There is no lock, so lists must be taken and
// returned on one thread.
std::vector<std::shared_ptr<engine::CommandBuffer>>& ColorPaintPool() {
    static std::vector<std::shared_ptr<engine::CommandBuffer>> pool;
    return pool;
}

// Division rounded up, so that a partly filled last group still runs: 130 threads in groups of 64
// give 193 / 64 = 3. A group size below 1 counts as 1.
int GroupsFor(int threads, int groupSize) { return (threads + std::max(groupSize, 1) - 1) / std::max(groupSize, 1); }
}  // namespace

void DreadRenderer::OnStarted() { InitializeOnDemand(); }

void DreadRenderer::InitializeOnDemand() {
    // Several entry points call this, and whichever comes first does the work; later calls return
    // here.
    if (_isInitialized) return;
    _isInitialized = true;
    _colorPaintTexture = CreatePaintTexture(PAINT_TEXTURE_WIDTH, engine::RenderTextureFormat::ARGB32);
    if (computeShaderProto) {
        // Each renderer works on its own copy, because buffers and parameters are set on the
        // shader object and would otherwise be overwritten by the next dread.
        _computeShader = std::make_shared<engine::ComputeShader>(*computeShaderProto);
        _kernelCurvePoints = _computeShader->FindKernel("ComputeCurvePoints");
        _kernelSideVertices = _computeShader->FindKernel("ComputeSideVertices");
    } else {
        // A missing shader is logged, not thrown: buffers, mesh and bounds are still maintained,
        // but no vertices are computed.
        engine::Log::Error(
                "DreadRenderer on " + GetGameObject()->Name() + " has no compute shader; the tube stays empty", this);
    }
    if (auto* renderer = GetComponent<engine::MeshRenderer>()) {
        const auto shared = renderer->SharedMaterial();
        // The material is copied so that this dread's texture and factors do not show up on other
        // objects using the shared one.
        _material = shared ? std::make_shared<engine::Material>(*shared)
                           : std::make_shared<engine::Material>(engine::Shader::Find("Dreads/Tube"));
        _material->SetTexture("_PaintTexture", _colorPaintTexture);
        // Values given to the setters before initialisation were kept in fields and reach the
        // material here.
        _material->SetFloat("_PaintTextureStartU", _paintTextureUStart);
        _material->SetFloat("_HighlightFactor", _highlightFactor);
        renderer->SetSharedMaterial(_material);
    }
    _mesh = std::make_shared<engine::Mesh>("Procedural Dread (" + GetGameObject()->Name() + ")");
    // 16-bit indices end at 65535, and rings times sides can exceed that.
    _mesh->SetIndexFormat(engine::IndexFormat::UInt32);
    if (auto* filter = GetComponent<engine::MeshFilter>()) filter->SetSharedMesh(_mesh);
    // Holds the three control points whatever the mesh size, so it is not among the buffers
    // replaced on resizing.
    _qbPointBuffer = std::make_shared<engine::ComputeBuffer>(3, static_cast<int>(sizeof(Vector3)));
}

// The loop runs over the addresses of the members, so reset empties the members themselves.
// UpdateMesh takes an empty vertex buffer to mean that no size has been set.
void DreadRenderer::ReleaseSizedBuffers() {
    for (auto* buffer : {&_sidesBuffer, &_inCurvePointRadiusBuffer, &_curvePointDataBuffer, &_vertexBuffer}) {
        if (*buffer) (*buffer)->Release();
        buffer->reset();
    }
}

void DreadRenderer::ConfigureMesh(int pointCount, int sideCount) {
    InitializeOnDemand();
    // One ring would make the curve parameter divide by zero, and fewer than three sides enclose
    // no volume.
    if (pointCount < 2 || sideCount < 3)
        throw std::invalid_argument("DreadRenderer.ConfigureMesh needs at least 2 rings and 3 sides");
    // The caller's count covers the body alone; the rings of both rounded ends are added here, and
    // buffers, mesh and kernels use the total.
    const int p = pointCount + kRingSlotsOfEnds;
    // One vertex more than sides per ring: the seam position occurs twice, with side coordinates 0
    // and 1, so the texture does not run backwards across the last side.
    const int s = sideCount + 1;
    _triIndexArray = PrepareTriIndices(p, sideCount, false, false);
    _sideDataArray = PrepareSideDataArray(sideCount);
    _inCurvePointDataArray.assign(p, InCurvePointData{});
    _vertexReadBack.assign(static_cast<std::size_t>(p) * s, VertexData{});

    ReleaseSizedBuffers();
    _sidesBuffer = std::make_shared<engine::ComputeBuffer>(s, static_cast<int>(sizeof(SideData)));
    _inCurvePointRadiusBuffer = std::make_shared<engine::ComputeBuffer>(p, static_cast<int>(sizeof(InCurvePointData)));
    _curvePointDataBuffer = std::make_shared<engine::ComputeBuffer>(p, static_cast<int>(sizeof(CurvePointData)));
    _vertexBuffer = std::make_shared<engine::ComputeBuffer>(p * s, static_cast<int>(sizeof(VertexData)));

    _mesh->Clear();
    _mesh->SetIndexFormat(engine::IndexFormat::UInt32);
    // Zero-filled arrays give the mesh its final vertex count before the triangles refer to it;
    // the real values arrive with each UpdateMesh.
    _mesh->SetVertices(std::vector<Vector3>(static_cast<std::size_t>(p) * s));
    _mesh->SetNormals(std::vector<Vector3>(static_cast<std::size_t>(p) * s));
    _mesh->SetUV(std::vector<engine::Vector2>(static_cast<std::size_t>(p) * s));
    _mesh->SetTriangles(_triIndexArray);

    _sidesBuffer->SetData(_sideDataArray);
    if (!_computeShader) return;
    _upDir = engine::Vector4(0, 1, 0, 0);
    _computeShader->SetVector("_UpDir", _upDir);
    _computeShader->SetFloat("_VTwistCompensation", _vTwistCompensation);
    _computeShader->SetInt("PointCount", p);
    _computeShader->SetInt("SideCount", s);
    _computeShader->SetInt("VertexCount", p * s);
    _computeShader->SetBuffer(_kernelCurvePoints, "BezierPoints", _qbPointBuffer);
    _computeShader->SetBuffer(_kernelCurvePoints, "_InCurvePoints", _inCurvePointRadiusBuffer);
    _computeShader->SetBuffer(_kernelCurvePoints, "CurvePoints", _curvePointDataBuffer);
    // The same buffer is bound to both kernels: the curve points produced by the first are what
    // the second builds the vertices from.
    _computeShader->SetBuffer(_kernelSideVertices, "CurvePoints", _curvePointDataBuffer);
    _computeShader->SetBuffer(_kernelSideVertices, "Sides", _sidesBuffer);
    _computeShader->SetBuffer(_kernelSideVertices, "Vertices", _vertexBuffer);
    _kernelCurvePointsThreadGroupsX = GroupsFor(p, _computeShader->GetKernelThreadGroupSizes(_kernelCurvePoints).x);
    _kernelSideVerticesThreadGroupsX =
            GroupsFor(p * s, _computeShader->GetKernelThreadGroupSizes(_kernelSideVertices).x);
}

// Takes the control points in world space and converts them to the renderer's local frame, in
// which the mesh is built. Call ConfigureMesh first; until then this does nothing.
void DreadRenderer::UpdateMesh(Vector3 p0, Vector3 p1, Vector3 p2, float baseRadius) {
    if (!_vertexBuffer) return;  // not sized yet
    const engine::Transform* frame = GetTransform();
    const Vector3 q0 = frame->InverseTransformPoint(p0);
    const Vector3 q1 = frame->InverseTransformPoint(p1);
    const Vector3 q2 = frame->InverseTransformPoint(p2);
    // Squared distance of the tip from the local origin in the xy plane. Below 0.001, roughly 0.03
    // units, the direction is too uncertain, so the up vector and the twist keep their previous
    // values.
    const float d = q2.x * q2.x + q2.y * q2.y;
    if (d >= 0.001f) {
        // The cross product with the z axis is perpendicular to the line from root to tip and lies
        // in the xy plane. A tip straight below the root at (0, -1, 0) gives (-1, 0, 0).
        const Vector3 up = Vector3::Cross(q2 - q0, Vector3(0, 0, 1));
        _upDir = engine::Vector4(up.x, up.y, up.z, 0);
    }
    _bezierPointArray[0] = q0;
    _bezierPointArray[1] = q1;
    _bezierPointArray[2] = q2;
    _qbPointBuffer->SetData(_bezierPointArray);
    UpdateInCurvePoints(q0, q1, q2, baseRadius, thicknessCurve, _inCurvePointDataArray);
    _inCurvePointRadiusBuffer->SetData(_inCurvePointDataArray);
    if (d >= 0.001f) {
        const float len = std::sqrt(d);
        const engine::Vector2 dir(q2.x / len, q2.y / len);
        float angle = 0.0f;
        // The angle is measured from the local y axis, negative for tips on the left, and scaled
        // to -0.5..0.5. A tip along +x has 90 degrees and gives -0.25. The clamp keeps a rounding
        // error above 1 from turning acos into NaN.
        if (len * 1.0f >= 1e-15f)
            angle = std::acos(std::clamp(dir.y, -1.0f, 1.0f)) * 180.0f / std::numbers::pi_v<float>;
        if (dir.x < 0.0f) angle = -angle;
        _vTwistCompensation = angle * (std::numbers::pi_v<float> / 180.0f) / std::numbers::pi_v<float> * -0.5f;
    }
    if (_computeShader) {
        _computeShader->SetVector("_UpDir", _upDir);
        _computeShader->SetFloat("_VTwistCompensation", _vTwistCompensation);
        // The order matters: the side vertices are built from the curve points of this pose, so
        // swapping the calls would use the previous ones.
        _computeShader->Dispatch(_kernelCurvePoints, _kernelCurvePointsThreadGroupsX, 1, 1);
        _computeShader->Dispatch(_kernelSideVertices, _kernelSideVerticesThreadGroupsX, 1, 1);
        CopyVerticesToMesh();
    }
    // The curve's bounds enclose just its centre line, so they are widened to take in the tube's
    // thickness.
    engine::Bounds bounds = QuadBezierUtils::EvalBounds(q0, q1, q2);
    bounds.Expand(2.0f * baseRadius);
    _mesh->SetBounds(bounds);
}

// The kernels run on the CPU: their vertex buffer is the mesh's vertex data, handed to the mesh after the dispatch.
// The copies go through the renderer's own scratch arrays into the mesh's storage: nothing is allocated per frame.
void DreadRenderer::CopyVerticesToMesh() {
    const auto written = _vertexBuffer->As<VertexData>();
    _positionScratch.resize(written.size());
    _normalScratch.resize(written.size());
    _uvScratch.resize(written.size());
    for (std::size_t i = 0; i < written.size(); ++i) {
        _positionScratch[i] = written[i].position;
        _normalScratch[i] = written[i].normal;
        _uvScratch[i] = written[i].uv;
    }
    // The bounds are saved and restored around the copies, so this step leaves them unchanged
    // whatever the mesh does on new vertices; UpdateMesh sets the new ones afterwards.
    const engine::Bounds keep = _mesh->GetBounds();
    _mesh->CopyVertices(_positionScratch);
    _mesh->CopyNormals(_normalScratch);
    _mesh->CopyUVs(0, _uvScratch);
    _mesh->SetBounds(keep);
}

// Fills the table in the order start cap, body, end cap. The body runs from t = 0 to 1 inclusive,
// so five body rings get 0, 0.25, 0.5, 0.75 and 1. A table with fewer than two body rings is left
// untouched, as the step would divide by zero.
void DreadRenderer::UpdateInCurvePoints(Vector3 p0, Vector3 p1, Vector3 p2, float baseRadius,
                                        const engine::AnimationCurve& thickness, std::vector<InCurvePointData>& table) {
    const int p = static_cast<int>(table.size());
    if (p < kRingSlotsOfEnds + 2) return;
    const int body = p - kRingSlotsOfEnds;
    for (int i = 0; i < body; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(body - 1);
        table[BUTT_CURVE_POINTS + i] = {t, thickness.Evaluate(t) * baseRadius, 0.0f, 0.0f};
    }
    const float r0 = thickness.Evaluate(0.0f) * baseRadius, r1 = thickness.Evaluate(1.0f) * baseRadius;
    const auto at = [&](float t) { return QuadBezierUtils::EvalBezierPoint(p0, p1, p2, t); };
    // The distance covered in the outer tenth of the curve, divided by 0.1, approximates its speed
    // at that end. Taking the larger of speed and radius keeps the ratio used below at 1 or less.
    const float s0 = (at(0.0f) - at(0.1f)).Magnitude() / 0.1f, s1 = (at(0.9f) - at(1.0f)).Magnitude() / 0.1f;
    const float m0 = std::max(r0, s0), m1 = std::max(r1, s1);
    const float* c = preCompButtCosValues;
    // The start cap follows a quarter circle: ring 0 has radius 0 and offset -r0, ring 1 has 0.38
    // r0 and -0.92 r0, and so on towards the full body radius. The table lookups stay in range
    // while BUTT_CURVE_POINTS is at most 4. The test on m0 avoids 0/0 for a dread without
    // thickness and length.
    for (int i = 0; i < BUTT_CURVE_POINTS; ++i)
        table[i] = {0.0f, r0 * c[4 - i], -r0 * c[i], m0 > 0.0f ? (r0 / m0) * c[i] : 0.0f};
    // The end cap mirrors the start: the radius shrinks from 0.92 r1 while the offset grows from
    // 0.38 r1.
    for (int j = 0; j < BUTT_CURVE_POINTS; ++j)
        table[p - BUTT_CURVE_POINTS + j] = {1.0f, r1 * c[j + 1], r1 * c[3 - j],
                                            m1 > 0.0f ? -(r1 / m1) * c[3 - j] : 0.0f};
}

std::vector<SideData> DreadRenderer::PrepareSideDataArray(int sideCount) {
    std::vector<SideData> sides(sideCount + 1);
    for (int i = 0; i < sideCount; ++i) {
        const float a = 2.0f * std::numbers::pi_v<float> / static_cast<float>(sideCount) * static_cast<float>(i);
        sides[i] = {engine::Vector2(std::cos(a), std::sin(a)), static_cast<float>(i) / static_cast<float>(sideCount)};
    }
    // The first direction is copied, not computed from a full turn, so the seam closes without a
    // rounding gap. Four sides give coordinates 0, 0.25, 0.5, 0.75 and this 1.
    sides[sideCount] = {sides[0].normal, 1.0f};
    return sides;
}

std::vector<int> DreadRenderer::PrepareTriIndices(int ringCount, int sideCount, bool, bool) {
    const int s = sideCount + 1;
    const auto v = [s](int ring, int side) { return ring * s + side; };
    std::vector<int> indices;
    // Six indices per quad. The max keeps an empty ring count from becoming a huge unsigned size.
    indices.reserve(static_cast<std::size_t>(6) * sideCount * std::max(ringCount - 1, 0));
    for (int j = 0; j + 1 < ringCount; ++j)
        for (int k = 0; k < sideCount; ++k) {
            // Both triangles of a quad wind the same way, which back-face culling relies on. With
            // three sides a ring has four vertices, so the first quad gives 5, 4, 0 and 1, 5, 0.
            indices.insert(indices.end(), {v(j + 1, k + 1), v(j + 1, k), v(j, k)});
            indices.insert(indices.end(), {v(j, k + 1), v(j + 1, k + 1), v(j, k)});
        }
    return indices;
}

std::shared_ptr<engine::RenderTexture> DreadRenderer::CreatePaintTexture(int width,
                                                                         engine::RenderTextureFormat format) {
    engine::RenderTextureDescriptor d;
    d.width = width;
    d.height = 1;
    d.depthBufferBits = 0;
    d.colorFormat = format;
    d.sRGB = true;
    d.useMipMap = false;
    auto texture = std::make_shared<engine::RenderTexture>(d, "DreadColorPaint");
    texture->SetFilterMode(engine::FilterMode::Bilinear);
    // Clamping keeps filtered samples at one end of the strip from mixing in the colour of the
    // other end.
    texture->SetWrapMode(engine::TextureWrapMode::Clamp);
    texture->Create();
    return texture;
}

void DreadRenderer::ColorPaintClear(engine::Color color) {
    InitializeOnDemand();
    if (engine::Graphics::ActiveColorSpace() == engine::ColorSpace::Linear) color = color.Linear();
    // The active target is global state, so it is put back after the clear; otherwise later
    // drawing would land in this strip.
    const auto previous = engine::RenderTexture::Active();
    engine::RenderTexture::SetActive(_colorPaintTexture);
    engine::GL::Clear(false, true, engine::Color(color.r, color.g, color.b, 1.0f));
    engine::RenderTexture::SetActive(previous);
}

void DreadRenderer::SetPaintTextureUStart(float u) {
    _paintTextureUStart = u;
    if (_material) _material->SetFloat("_PaintTextureStartU", u);
}

// The lengths reach the material just when it exists, so call this after initialisation.
void DreadRenderer::SetStemLength(float stemExpectedLength, float stemMaxLengthFactor) {
    _stemLengthFactor = stemMaxLengthFactor;
    if (!_material) return;
    _material->SetFloat("_StemExpectedLength", stemExpectedLength);
    _material->SetFloat("_StemMaxLengthFactor", stemMaxLengthFactor);
}

void DreadRenderer::SetHighlightFactor(float factor) {
    _highlightFactor = factor;
    if (_isInitialized && _material) _material->SetFloat("_HighlightFactor", factor);
}

std::shared_ptr<engine::CommandBuffer> DreadRenderer::ObtainColorPaintCmd() {
    InitializeOnDemand();
    auto& pool = ColorPaintPool();
    std::shared_ptr<engine::CommandBuffer> list;
    if (pool.empty()) {
        list = std::make_shared<engine::CommandBuffer>("DreadRenderer_ColorPaint");
    } else {
        list = std::move(pool.back());
        pool.pop_back();
        list->Clear();
    }
    // Set on every handout, because a pooled list may last have served another renderer's texture.
    list->SetRenderTarget(_colorPaintTexture);
    // The projection maps x and y from 0 to 1 onto the strip, so a drawn x position is directly
    // the position along the texture.
    list->SetViewProjectionMatrices(engine::Matrix4x4::Translate(Vector3(0, 0, 10)),
                                    engine::Matrix4x4::Ortho(0, 1, 0, 1, -100, 100));
    return list;
}

// Clearing on return drops what the list recorded instead of keeping it until the next use. Return
// a list once: a second return would let two users obtain the same one.
void DreadRenderer::ReleaseColorPaintCmd(std::shared_ptr<engine::CommandBuffer> list) {
    if (!list) return;
    list->Clear();
    ColorPaintPool().push_back(std::move(list));
}

void DreadRenderer::OnDestroyed() {
    if (!_isInitialized) return;
    ReleaseSizedBuffers();
    if (_qbPointBuffer) _qbPointBuffer->Release();
    _qbPointBuffer.reset();
    // Released explicitly, since the material may still share ownership of the texture and
    // dropping this pointer alone would not free it.
    if (_colorPaintTexture) _colorPaintTexture->Release();
    _colorPaintTexture.reset();
    _computeShader.reset();
    if (_mesh) _mesh->Clear();
    _mesh.reset();
    _material.reset();
}

namespace {
// The tube material on the CPU rasteriser: the colour strip along the tube (from its start), a soft light from
// above the viewer and the highlight as a brightening towards white.
engine::Color TubeFragment(const engine::FragmentInput& in, const engine::Material& m) {
    const auto strip = m.GetTexture("_PaintTexture");
    engine::Color base(1, 1, 1, 1);
    if (strip) {
        const float start = m.GetFloat("_PaintTextureStartU");
        // Maps the tube's length onto the strip from the start position to its end: start 0.25 and
        // uv.x 0.5 give 0.25 + 0.5 x 0.75 = 0.625.
        const float u = std::clamp(start + std::clamp(in.uv.x, 0.0f, 1.0f) * (1.0f - start), 0.0f, 1.0f);
        base = strip->CpuPixels().SampleBilinear(u, 0.5f, false);
    }
    const Vector3 n = in.normal.SqrMagnitude() > 0.0f ? in.normal.Normalized() : Vector3(0, 0, 1);
    // The light ranges from 0.55 on sides turned away to 1 when facing it, so no part goes black
    // through shading alone.
    const float light = 0.55f + 0.45f * std::max(0.0f, Vector3::Dot(n, Vector3(0.3f, 0.8f, -0.5f).Normalized()));
    // A full highlight blends halfway to white: a lit channel of 0.6 becomes 0.6 x 0.5 + 0.5 =
    // 0.8.
    const float h = std::clamp(m.GetFloat("_HighlightFactor"), 0.0f, 1.0f) * 0.5f;
    auto mix = [&](float c) { return std::clamp(c * light * (1.0f - h) + h, 0.0f, 1.0f); };
    return {mix(base.r), mix(base.g), mix(base.b), 1.0f};
}
}  // namespace

void RegisterDreadRenderComponents() {
    RegisterDreadTubeKernels();
    // The lookup makes repeated registration harmless for the shader: one already registered under
    // this name is kept.
    if (!engine::Shader::Find("Dreads/Tube")) {
        engine::ShaderProgram program;
        program.fragment = TubeFragment;
        program.cullBack = true;
        engine::Shader::Register("Dreads/Tube", std::move(program));
    }
    engine::ComponentRegistry::Register<DreadRenderer>("DreadRenderer");
}

}  // namespace Game
