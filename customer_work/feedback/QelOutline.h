#pragma once

#include <string_view>
#include <vector>

#include "engine/content/JsonMapper.h"
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

namespace Game {

/// An object's pre-baked outline: child views holding an inflated copy of the mesh with an outline material.
/// Showing the outline activates the views; tinting sets "_OutlineColor" on each view's private material copy.
class QelOutline : public engine::MonoBehaviour {
public:
    static constexpr std::string_view OutlineColorProperty = "_OutlineColor";
    static constexpr std::string_view NotBakedWarning =
            "Baked outline views not set. Pre-bake it first with context menu 'Bake Outline' on this component";

    std::vector<engine::Ref<engine::GameObject>> bakedOutlineViews;

    /// Activates or deactivates every baked view; without views it warns and does nothing.
    void SetActive(bool isActive);
    /// Tints every baked view whose material copy is ready (a view that was never active keeps its colour).
    void SetColor(const engine::Color& color);
    /// SetColor white.
    void ResetColor() { SetColor(engine::Color(1, 1, 1, 1)); }
    /// Whether the first baked view is active (false without views).
    bool IsShown() const;

    ENGINE_FIELDS(QelOutline, bakedOutlineViews)
};

/// A marker on objects meant to carry an outline.
class OutlineMeTag : public engine::MonoBehaviour {};

}  // namespace Game
