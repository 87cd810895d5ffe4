#pragma once

#include <string_view>
#include <vector>

#include "dev_tools/tuning/AbstractConfigView.h"
#include "dev_tools/tuning/UiAccordion.h"
#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace DevTools::Tuning {

/// The tuning window: one section per group with one config view per entry, a tools row and a scroll view.
/// Hidden until authored content calls SetupAndShow; every show rebuilds the views from the live entries.
class AutoConfigsWindowController : public engine::MonoBehaviour {
public:
    /// Preferences key of the id of the last expanded section.
    static constexpr std::string_view LastWorkGroupKey = "Palwen.AutoConfig.LastWorkGroup";
    /// Preferences key of the vertical scroll position (0 bottom to 1 top).
    static constexpr std::string_view LastScrollRectPosKey = "Palwen.AutoConfig.LastScrollRectPos";

    engine::Ref<engine::Transform> ViewsContainer;                     ///< authored: receives new views
    engine::Ref<UiAccordion> Accordion;                                ///< authored
    engine::Ref<engine::Transform> ToolsPanel;                         ///< authored
    engine::Ref<engine::ScrollRect> ScrollView;                        ///< authored
    std::vector<engine::Ref<AbstractConfigView>> ConfigViewTemplates;  ///< authored: one per entry type

    /// Builds a view per entry into its group's section, shows the window, expands the last worked section (else
    /// the first) and, a frame later, restores the scroll position. std::out_of_range for an entry type without a
    /// template (the views built before it stay).
    void SetupAndShow();
    /// Remembers the scroll position, then SetupAndShow.
    void Refresh();
    /// Remembers the scroll position, hides the window and destroys the views.
    void Hide();
    /// Moves a button into the tools panel; a non-negative index sets its place among the panel's children.
    void AddTool(engine::GameObject* tool, int siblingIndex);
    /// Destroys the views and their sections.
    void ClearConfigViews();

    ENGINE_FIELDS(AutoConfigsWindowController, ViewsContainer, Accordion, ToolsPanel, ScrollView, ConfigViewTemplates)

private:
    void StoreScrollPosition();
};

}  // namespace DevTools::Tuning
