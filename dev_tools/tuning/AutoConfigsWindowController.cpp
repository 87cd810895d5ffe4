/*
 * Fills the tuning window from the live entries and remembers where the user was. SetupAndShow
 * copies a matching template for each entry and hands the copy to the accordion under the entry's
 * group. The last expanded group and the scroll position live in PlayerPrefs, so they outlast the
 * views, which Refresh and Hide discard.
 */
#include "dev_tools/tuning/AutoConfigsWindowController.h"

#include <stdexcept>

#include "dev_tools/tuning/AutoConfigManager.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/math/Quaternion.h"
#include "engine/routine/Wait.h"

namespace DevTools::Tuning {

using engine::PlayerPrefs;

void AutoConfigsWindowController::ClearConfigViews() {
    if (Accordion) Accordion->Clear();
}

void AutoConfigsWindowController::SetupAndShow() {
    ClearConfigViews();
    engine::Transform* container = ViewsContainer ? ViewsContainer.Get() : GetGameObject()->GetTransform();
    for (const auto& entry : AutoConfigManager::GetConfigs()) {
        AbstractConfigView* found = nullptr;
        // The first template with the entry's type wins, so the order of the list matters if two
        // share a type. Null templates are skipped.
        for (const auto& view : ConfigViewTemplates)
            if (view && view->GetDataType() == entry->Settings.type) {
                found = view.Get();
                break;
            }
        if (!found)
            throw std::out_of_range("No tuning view template for the type " +
                                    std::to_string(static_cast<int>(entry->Settings.type)) + " of '" + entry->Key +
                                    "'");
        AbstractConfigView* view = engine::Object::Instantiate(found, container);
        view->GetGameObject()->SetActive(true);
        view->SetConfig(entry);
        if (Accordion) Accordion->AddSlotContent(entry->Group, view->GetGameObject());
    }
    GetGameObject()->SetActive(true);
    if (!Accordion) return;
    Accordion->AddSlotExpandListener([](UiAccordionSlot& slot) {
        PlayerPrefs::SetString(LastWorkGroupKey, slot.SlotId());
        PlayerPrefs::Save();
    });
    // The first section opens when nothing is remembered and also when the remembered group no
    // longer exists.
    if (!PlayerPrefs::HasKey(LastWorkGroupKey) ||
        !Accordion->TryExpandSlotById(PlayerPrefs::GetString(LastWorkGroupKey)))
        Accordion->ExpandFirstSlot();
    engine::Ref<engine::ScrollRect> scroll = ScrollView;
    // The scroll view is passed as a parameter because a coroutine keeps its parameters in its own
    // frame, while captures would die with the temporary lambda.
    StartCoroutine([](engine::Ref<engine::ScrollRect> view) -> engine::Routine {
        co_await engine::Wait::NextFrame();
        if (view && PlayerPrefs::HasKey(LastScrollRectPosKey))
            view->SetVerticalNormalizedPosition(PlayerPrefs::GetFloat(LastScrollRectPosKey));
    }(scroll));
}

void AutoConfigsWindowController::StoreScrollPosition() {
    if (!ScrollView) return;
    PlayerPrefs::SetFloat(LastScrollRectPosKey, ScrollView->VerticalNormalizedPosition());
    PlayerPrefs::Save();
}

void AutoConfigsWindowController::Refresh() {
    // The position must be read before SetupAndShow clears the old views.
    StoreScrollPosition();
    SetupAndShow();
}

void AutoConfigsWindowController::Hide() {
    StoreScrollPosition();
    GetGameObject()->SetActive(false);
    ClearConfigViews();
}

void AutoConfigsWindowController::AddTool(engine::GameObject* tool, int siblingIndex) {
    if (!tool) return;
    engine::Transform* transform = tool->GetTransform();
    transform->SetParent(ToolsPanel ? ToolsPanel.Get() : GetGameObject()->GetTransform(), false);
    // A negative index leaves the tool where SetParent put it.
    if (siblingIndex >= 0) transform->SetSiblingIndex(siblingIndex);
    // Scale, rotation and depth are reset so that nothing from the former parent distorts the
    // tool; x and y are kept.
    transform->SetLocalScale({1, 1, 1});
    const auto position = transform->LocalPosition();
    transform->SetLocalPosition({position.x, position.y, 0.0f});
    transform->SetLocalRotation(engine::Quaternion::Identity());
}

}  // namespace DevTools::Tuning
