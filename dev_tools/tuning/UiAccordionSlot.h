#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/content/JsonMapper.h"
#include "engine/core/Transform.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace DevTools::Tuning {

/// One collapsible section of an accordion: a caption, a container for its content and icons that turn with it.
/// Expanding scales the content up and turns the icons to 180 degrees; collapsing squashes the content, turns
/// the icons back and shrinks the section to MinSlotHeight, each eased over its time.
class UiAccordionSlot : public engine::MonoBehaviour {
public:
    using SlotCallback = std::function<void(UiAccordionSlot&)>;

    engine::Ref<engine::Text> Caption;                          ///< authored
    engine::Ref<engine::Button> HeaderButton;                   ///< authored: clicking it runs OnClick
    engine::Ref<engine::RectTransform> DataContainer;           ///< authored: where content goes
    std::vector<engine::Ref<engine::Transform>> CollapseIcons;  ///< authored
    float MinSlotHeight = 50.0f;                                ///< height of a collapsed section, units
    float CollapseTime = 0.2f;                                  ///< seconds
    float ExpandTime = 0.2f;                                    ///< seconds

    /// Sets the id (also the caption) and the callbacks: click, expand, size change.
    void Setup(std::string slotId, SlotCallback onClickAction, SlotCallback onExpandAction,
               SlotCallback onChangeSizeAction);
    /// Moves content under DataContainer and remembers it.
    void AddContent(engine::GameObject* content);
    /// Expands (also when already expanded) and runs the expand callback.
    void Expand();
    /// Collapses.
    void Collapse();
    /// Runs the click callback with this section (authored content calls it from the header).
    void OnClick();

    const std::string& SlotId() const { return _slotId; }  ///< the group name
    bool Collapsed() const { return _collapsed; }          ///< whether the section is collapsed
    /// Height of the expanded section: MinSlotHeight plus the height of the content.
    float ExpandedHeight() const;
    /// The remembered content objects.
    const std::vector<engine::Ref<engine::GameObject>>& Content() const { return _content; }

    void OnFrame() override;

    ENGINE_FIELDS(UiAccordionSlot, Caption, HeaderButton, DataContainer, CollapseIcons, MinSlotHeight, CollapseTime,
                  ExpandTime)

private:
    engine::RectTransform* Rect() const;
    float CurrentIconAngle() const;

    std::string _slotId;
    bool _collapsed = true;
    SlotCallback _onClick, _onExpand, _onChangeSize;
    std::vector<engine::Ref<engine::GameObject>> _content;
    // Animation state.
    float _timer = 0.0f, _duration = 0.0f;
    engine::Vector3 _fromScale{1, 1, 1}, _toScale{1, 1, 1};
    bool _animateHeight = false;
    engine::Vector2 _fromSize, _toSize;
    float _fromAngle = 0.0f, _toAngle = 0.0f;
};

}  // namespace DevTools::Tuning
