#pragma once

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"

namespace engine {

/// Immediate-mode state: the matrix stack and culling inversion that Graphics::DrawMeshNow uses, as the
/// drawing into render textures outside cameras expects. Main thread only.
class GL {
public:
    /// Saves the projection and model-view matrices.
    static void PushMatrix();
    /// Restores the last saved matrices; popping an empty stack logs a warning and resets to identity.
    static void PopMatrix();
    /// Replaces the projection matrix.
    static void LoadProjectionMatrix(const Matrix4x4& projection);
    /// Projection x 0..1, y 0..1 and identity model-view.
    static void LoadOrtho();
    /// Projection in pixels of the active target and identity model-view.
    static void LoadPixelMatrix();
    /// Identity model-view.
    static void LoadIdentity();
    /// Multiplies the model-view matrix by m.
    static void MultMatrix(const Matrix4x4& m);
    /// Current projection.
    static Matrix4x4 Projection();
    /// Current model-view.
    static Matrix4x4 Modelview();
    /// Sets the model-view matrix.
    static void SetModelview(const Matrix4x4& m);
    /// True while front and back faces swap (drawing mirrored).
    static bool InvertCulling();
    /// Swaps front and back faces.
    static void SetInvertCulling(bool invert);
    /// Clears the active render target (or the window).
    static void Clear(bool clearDepth, bool clearColor, const Color& backgroundColor, float depth = 1.0f);
    /// Depth of the matrix stack (for tests of balanced push and pop).
    static int StackDepth();
};

}  // namespace engine
