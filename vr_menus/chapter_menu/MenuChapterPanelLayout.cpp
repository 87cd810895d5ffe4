/*
 * Spreads the active chapter panels evenly over an arc centred on the layout's forward direction.
 * Changes only set a dirty flag, and OnLateFrame arranges once however many panels changed in that
 * frame. The number of active panels decides both the arc and the scale.
 */
#include "vr_menus/chapter_menu/MenuChapterPanelLayout.h"

#include <algorithm>
#include <numbers>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "vr_menus/chapter_menu/MenuChapterPanel.h"

namespace {

constexpr float Tau = 2.0f * std::numbers::pi_v<float>;

std::vector<Zib::Corvella::MenuChapterPanel*> Panels(const engine::Transform& layout, bool activeOnly) {
    std::vector<Zib::Corvella::MenuChapterPanel*> panels;
    for (int i = 0; i < layout.ChildCount(); ++i) {
        engine::GameObject* child = layout.GetChild(i)->GetGameObject();
        if (activeOnly && !child->ActiveSelf()) continue;
        if (auto* panel = child->GetComponent<Zib::Corvella::MenuChapterPanel>()) panels.push_back(panel);
    }
    return panels;
}

}  // namespace

void MenuChapterPanelLayout::OnCreated() {
    // Inactive panels get a listener too, so that switching one on later is noticed.
    for (Zib::Corvella::MenuChapterPanel* panel : Panels(*GetTransform(), false)) {
        auto* listener = panel->GetGameObject()->AddComponent<ActivationListener>();
        listener->onEnabled.Subscribe([this] { _isDirty = true; });
        listener->onDisabled.Subscribe([this] { _isDirty = true; });
    }
}

void MenuChapterPanelLayout::OnLateFrame() {
    if (!_isDirty) return;
    // Cleared before arranging, so a change raised during Arrange is kept for the next late frame.
    _isDirty = false;
    Arrange();
}

// A lone panel spans no arc: it stands straight ahead rather than half an arc to the side.
float MenuChapterPanelLayout::ArcDegrees(int n) const {
    if (n < 2) return 0.0f;
    float arc = circleFill * 360.0f;
    const float available = radius * Tau * circleFill;
    const float needed = panelWidth * static_cast<float>(n);
    // With the default values the full arc is 90 degrees and about 3.14 units long. Three panels
    // need 2.7 units and narrow it to about 77 degrees; four need 3.6 and keep all 90, standing
    // closer together.
    if (needed < available && available > 0.0f) arc *= needed / available;
    return arc;
}

void MenuChapterPanelLayout::Arrange() {
    const std::vector<Zib::Corvella::MenuChapterPanel*> panels = Panels(*GetTransform(), true);
    const int n = static_cast<int>(panels.size());
    const float arc = ArcDegrees(n);
    const float scale = n < 4 ? scale3 : scale4;
    engine::Transform* t = GetTransform();
    const engine::Vector3 up = t->Up();
    const engine::Quaternion first = engine::Quaternion::AngleAxis(-arc / 2.0f, up);
    // There is one gap fewer than panels: four over 90 degrees stand 30 apart, at -45, -15, 15 and
    // 45. The lower bound of 1 avoids dividing by zero for a lone panel.
    const float step = arc / static_cast<float>(std::max(n - 1, 1));
    for (int i = 0; i < n; ++i) {
        const engine::Quaternion rotation = first * engine::Quaternion::AngleAxis(step * static_cast<float>(i), up);
        engine::Transform* pt = panels[static_cast<std::size_t>(i)]->GetTransform();
        pt->SetRotation(rotation);
        pt->SetPosition(t->Position() + rotation * (t->Forward() * radius));
        pt->SetLocalScale(engine::Vector3(scale, scale, scale));
    }
}
