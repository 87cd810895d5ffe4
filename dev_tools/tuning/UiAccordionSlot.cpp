/*
 * Animates one accordion section between its open and collapsed states. Expand and Collapse only
 * record start and end values and set the timer; OnFrame then blends scale, icon angle and, when
 * collapsing, height until the timer reaches zero. Clicks are passed to the owner, which decides
 * whether to expand or collapse, so Setup must run before a click has any effect.
 */
#include "dev_tools/tuning/UiAccordionSlot.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"

namespace DevTools::Tuning {

engine::RectTransform* UiAccordionSlot::Rect() const { return GetGameObject()->GetComponent<engine::RectTransform>(); }

void UiAccordionSlot::Setup(std::string slotId, SlotCallback onClickAction, SlotCallback onExpandAction,
                            SlotCallback onChangeSizeAction) {
    _slotId = std::move(slotId);
    if (Caption) Caption->SetText(_slotId);
    _onClick = std::move(onClickAction);
    _onExpand = std::move(onExpandAction);
    _onChangeSize = std::move(onChangeSizeAction);
    if (HeaderButton) {
        // Clearing first keeps a repeated Setup from running OnClick twice per click.
        HeaderButton->OnClick().RemoveAllListeners();
        HeaderButton->OnClick().AddListener([this] { OnClick(); });
    }
}

void UiAccordionSlot::AddContent(engine::GameObject* content) {
    if (!content) return;
    engine::Transform* parent =
            DataContainer ? DataContainer->GetGameObject()->GetTransform() : GetGameObject()->GetTransform();
    content->GetTransform()->SetParent(parent, false);
    _content.emplace_back(content);
}

float UiAccordionSlot::ExpandedHeight() const {
    float height = MinSlotHeight;
    for (const auto& item : _content)
        if (auto* rect = item ? item->GetComponent<engine::RectTransform>() : nullptr) height += rect->GetRect().height;
    return height;
}

// The first non-null icon speaks for all, since OnFrame turns them to the same angle.
float UiAccordionSlot::CurrentIconAngle() const {
    for (const auto& icon : CollapseIcons)
        if (icon) return icon->LocalEulerAngles().z;
    return 0.0f;
}

void UiAccordionSlot::Expand() {
    _collapsed = false;
    // Turned off so that OnFrame does not overwrite the full height set below, even when a
    // collapse is interrupted.
    _animateHeight = false;
    _timer = _duration = ExpandTime;
    // Starting from the present scale lets an interrupted animation go on from where it stands
    // instead of jumping. The first content item stands for all of them.
    _fromScale = _content.empty() || !_content.front() ? engine::Vector3(1, 1, 1)
                                                       : _content.front()->GetTransform()->LocalScale();
    _toScale = engine::Vector3(1, 1, 1);
    _fromAngle = CurrentIconAngle();
    _toAngle = 180.0f;
    // The height is not animated on the way out: the section takes its full height at once.
    if (auto* rect = Rect()) rect->SetSizeDelta({rect->SizeDelta().x, ExpandedHeight()});
    if (_onExpand) _onExpand(*this);
}

void UiAccordionSlot::Collapse() {
    _collapsed = true;
    _timer = _duration = CollapseTime;
    _animateHeight = true;
    if (auto* rect = Rect()) {
        // Only the height changes; the width is carried into the target size.
        _fromSize = rect->SizeDelta();
        _toSize = {_fromSize.x, MinSlotHeight};
    }
    _fromScale = _content.empty() || !_content.front() ? engine::Vector3(1, 1, 1)
                                                       : _content.front()->GetTransform()->LocalScale();
    _toScale = engine::Vector3(1, 0, 1);
    _fromAngle = CurrentIconAngle();
    _toAngle = 0.0f;
}

void UiAccordionSlot::OnClick() {
    if (_onClick) _onClick(*this);
}

void UiAccordionSlot::OnFrame() {
    if (_timer <= 0.0f) return;
    // Stopping at exactly zero makes the last step use p = 1, so the end values are reached
    // whatever the frame time.
    _timer = std::max(0.0f, _timer - engine::Time::DeltaTime());
    const float p = _duration > 0.0f ? 1.0f - _timer / _duration : 1.0f;
    // Cosine easing, slow at both ends. With a duration of 0.2 and 0.15 left, p is 0.25 and e
    // about 0.146, so icons going from 0 to 180 stand near 26 degrees; at p = 0.5, e is 0.5. The
    // clamp removes rounding overshoot.
    const float e = std::clamp((std::cos(std::numbers::pi_v<float> * p) - 1.0f) * -0.5f, 0.0f, 1.0f);
    for (const auto& item : _content)
        if (item) item->GetTransform()->SetLocalScale(_fromScale + (_toScale - _fromScale) * e);
    for (const auto& icon : CollapseIcons)
        if (icon)
            icon->SetLocalRotation(engine::Quaternion::Euler(0.0f, 0.0f, _fromAngle + (_toAngle - _fromAngle) * e));
    if (_animateHeight)
        if (auto* rect = Rect()) rect->SetSizeDelta(_fromSize + (_toSize - _fromSize) * e);
    if (_onChangeSize) _onChangeSize(*this);
}

}  // namespace DevTools::Tuning
