/*
 * Holds one shared set of matrices and a culling flag that callers set step by step and
 * Graphics::DrawMeshNow reads when it draws. Push and pop save and restore both matrices as a pair
 * but leave the culling flag alone. Clear uses none of this state and goes straight to the back
 * end with the active target.
 */
#include "engine/render/GL.h"

#include <vector>

#include "engine/io/Log.h"
#include "engine/render/Graphics.h"
#include "engine/render/IRenderBackend.h"
#include "engine/render/RenderTexture.h"

namespace engine {

namespace {
struct ImmediateState {
    Matrix4x4 projection = Matrix4x4::Identity();
    Matrix4x4 modelview = Matrix4x4::Identity();
    std::vector<std::pair<Matrix4x4, Matrix4x4>> stack;
    bool invertCulling = false;
};
ImmediateState& State() {
    static ImmediateState state;
    return state;
}
}  // namespace

void GL::PushMatrix() { State().stack.emplace_back(State().projection, State().modelview); }

void GL::PopMatrix() {
    auto& s = State();
    if (s.stack.empty()) {
        Log::Warning("GL.PopMatrix without a matching PushMatrix; matrices reset to identity");
        s.projection = s.modelview = Matrix4x4::Identity();
        return;
    }
    s.projection = s.stack.back().first;
    s.modelview = s.stack.back().second;
    s.stack.pop_back();
}

void GL::LoadProjectionMatrix(const Matrix4x4& projection) { State().projection = projection; }
void GL::LoadOrtho() {
    // Both matrices are overwritten, so a caller that needs the old ones has to push first.
    State().projection = Matrix4x4::Ortho(0, 1, 0, 1, -1, 100);
    State().modelview = Matrix4x4::Identity();
}
void GL::LoadPixelMatrix() {
    const auto rt = RenderTexture::Active();
    // Without an active target the size falls back to 1 x 1, which gives the same projection as
    // LoadOrtho.
    const float w = rt ? static_cast<float>(rt->Width()) : 1.0f, h = rt ? static_cast<float>(rt->Height()) : 1.0f;
    State().projection = Matrix4x4::Ortho(0, w, 0, h, -1, 100);
    State().modelview = Matrix4x4::Identity();
}
void GL::LoadIdentity() { State().modelview = Matrix4x4::Identity(); }
// Multiplying on the right makes m act on a vertex before the transforms already loaded.
void GL::MultMatrix(const Matrix4x4& m) { State().modelview = State().modelview * m; }
Matrix4x4 GL::Projection() { return State().projection; }
Matrix4x4 GL::Modelview() { return State().modelview; }
void GL::SetModelview(const Matrix4x4& m) { State().modelview = m; }
bool GL::InvertCulling() { return State().invertCulling; }
void GL::SetInvertCulling(bool invert) { State().invertCulling = invert; }
int GL::StackDepth() { return static_cast<int>(State().stack.size()); }

void GL::Clear(bool clearDepth, bool clearColor, const Color& backgroundColor, float /*depth*/) {
    // The depth argument is ignored; the back end receives only the two flags and the colour.
    Graphics::Backend()->Clear(RenderTexture::Active().get(), clearDepth, clearColor, backgroundColor);
}

}  // namespace engine
