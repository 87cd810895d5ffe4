#pragma once

#include <memory>

#include "engine/core/MonoBehaviour.h"
#include "engine/math/Color.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector2.h"

namespace engine {

template <class T>
struct RecordFields;

class Camera;
class Canvas;
class Material;
class RectTransform;

/// A drawn UI element: colour, whether the pointer can hit it, and its place in its canvas's draw order.
class Graphic : public MonoBehaviour {
public:
    /// Base colour.
    Color GetColor() const { return _color; }
    /// Sets the colour.
    void SetColor(Color color) { _color = color; }
    /// Tint a selectable's transition multiplies in (white by default).
    Color Tint() const { return _tint; }
    /// Sets the tint.
    void SetTint(Color tint) { _tint = tint; }
    /// Colour as drawn: base colour times tint, alpha also times the canvas groups' alpha.
    Color DrawColor() const;
    /// Whether the pointer can hit it.
    bool RaycastTarget() const { return _raycastTarget; }
    /// Sets raycast target.
    void SetRaycastTarget(bool value) { _raycastTarget = value; }
    /// Its own material, or null for the UI's default. The UI draws with its own shader: of the material it takes
    /// the main texture's offset and scale, so a pattern can scroll or tile.
    const std::shared_ptr<Material>& GetMaterial() const { return _material; }
    /// Sets the material (shared: a change to it shows on every graphic that uses it).
    void SetMaterial(std::shared_ptr<Material> material) { _material = std::move(material); }

    /// Its RectTransform (added when missing).
    RectTransform* GetRectTransform() const;
    /// Nearest canvas above (or on) the object, or nullptr.
    Canvas* GetCanvas() const;
    /// True when screenPoint (pixels) falls on its rectangle as seen by eventCamera (null for overlay); writes the
    /// world point hit and the camera distance.
    bool Raycast(Vector2 screenPoint, Camera* eventCamera, Vector3& worldPoint, float& distance) const;

    /// True when the world ray meets its rectangle in front of the origin; writes the point and distance.
    bool Raycast(const Ray& ray, Vector3& worldPoint, float& distance) const;

    void OnCreated() override;

protected:
    Graphic() = default;

private:
    template <class>
    friend struct RecordFields;  // serialized fields are listed in UiComponents.cpp
    Color _color = Color::White();
    Color _tint = Color::White();
    bool _raycastTarget = true;
    std::shared_ptr<Material> _material;
};

}  // namespace engine
