#pragma once

namespace engine {
class Transform;
}

namespace DevTools::Tuning {

class AutoConfigsController;

/// The tuning window's default look, made in code: a screen-space canvas with the window (tools row, scrolling
/// accordion), the section and view templates, the confirmation and wait popups and the reset and close buttons,
/// all wired. The window starts hidden. Content that carries its own window template replaces this.
class AutoConfigsWindowBuilder {
public:
    /// Builds the window under parent (a new root when null) and returns its host.
    static AutoConfigsController* Build(engine::Transform* parent = nullptr);
    /// A button in the window's style with a label (for the tools row).
    static engine::Transform* MakeToolButton(const char* label, engine::Transform* parent);
};

}  // namespace DevTools::Tuning
