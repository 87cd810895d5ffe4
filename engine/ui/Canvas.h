#pragma once

#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

namespace engine {

template <class T>
struct RecordFields;

class Camera;
class RectTransform;

/// Where a canvas draws: over the screen, in front of a camera, or as a plane in the world.
enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

/// How a canvas scales with the screen.
enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };

/// Root of a UI tree. Screen-space canvases size their RectTransform to the screen (divided by the scale factor)
/// and place it so one canvas unit is ScaleFactor() pixels; in overlay mode world x, y are screen pixels.
class Canvas : public MonoBehaviour {
public:
    Canvas() = default;

    /// Render mode.
    RenderMode GetRenderMode() const { return _renderMode; }
    /// Sets the render mode.
    void SetRenderMode(RenderMode mode);
    /// Order among canvases; higher draws (and is hit) on top.
    int SortingOrder() const;
    /// Sets the order.
    void SetSortingOrder(int order) { _sortingOrder = order; }
    /// A nested canvas with this set uses its own order, else its parent canvas's.
    bool OverrideSorting() const { return _overrideSorting; }
    /// Sets override sorting.
    void SetOverrideSorting(bool value) { _overrideSorting = value; }
    /// Camera of camera and world canvases (null: the main camera).
    Camera* WorldCamera() const;
    /// Sets the camera.
    void SetWorldCamera(Camera* camera);
    /// Metres in front of the camera a camera canvas stands.
    float PlaneDistance() const { return _planeDistance; }
    /// Sets the plane distance.
    void SetPlaneDistance(float metres) {
        _planeDistance = metres;
        UpdateLayout();
    }
    /// Canvas units per screen pixel divisor; 1 is one unit per pixel.
    float ScaleFactor() const { return _scaleFactor; }

    /// Scaling mode.
    ScaleMode GetScaleMode() const { return _scaleMode; }
    /// Sets the scaling mode.
    void SetScaleMode(ScaleMode mode) {
        _scaleMode = mode;
        UpdateLayout();
    }
    /// Scale factor of ConstantPixelSize.
    void SetScaleFactor(float factor) {
        _constantScale = factor > 0.0f ? factor : 1.0f;
        UpdateLayout();
    }
    /// Design resolution of ScaleWithScreenSize, pixels.
    Vector2 ReferenceResolution() const { return _referenceResolution; }
    /// Sets the design resolution.
    void SetReferenceResolution(Vector2 size) {
        _referenceResolution = size;
        UpdateLayout();
    }
    /// 0 matches the width, 1 the height, between blends them (logarithmically).
    float MatchWidthOrHeight() const { return _match; }
    /// Sets the match.
    void SetMatchWidthOrHeight(float match) {
        _match = match;
        UpdateLayout();
    }

    /// True when this canvas has no canvas above it.
    bool IsRootCanvas() const;
    /// The topmost canvas above (or this one).
    Canvas* RootCanvas() const;
    /// Resizes and places a screen-space root to the current screen; world canvases are left alone.
    void UpdateLayout();
    /// Screen size used instead of the window's (tests set their own); a zero size goes back to the window.
    static void SetScreenSizeOverride(Vector2 pixels);
    /// Screen size in pixels.
    static Vector2 ScreenSize();

    /// The enabled canvases of active objects, in the order they were enabled (what the UI renderer draws).
    static const std::vector<Canvas*>& EnabledCanvases();

    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;
    void OnLateFrame() override;

private:
    template <class>
    friend struct RecordFields;  // serialized fields are listed in UiComponents.cpp
    RenderMode _renderMode = RenderMode::ScreenSpaceOverlay;
    int _sortingOrder = 0;
    bool _overrideSorting = false;
    Ref<Camera> _worldCamera;
    float _planeDistance = 100.0f;
    ScaleMode _scaleMode = ScaleMode::ConstantPixelSize;
    float _constantScale = 1.0f;
    Vector2 _referenceResolution{800.0f, 600.0f};
    float _match = 0.0f;
    float _scaleFactor = 1.0f;
    Vector2 _laidOutFor{-1.0f, -1.0f};
};

}  // namespace engine
