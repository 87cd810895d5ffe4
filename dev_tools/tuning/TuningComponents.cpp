/*
 * Enters the tuning components and the sample enumeration in the component registry, each under a
 * fixed string name. Some registrations also bind member functions to names, so that they can be
 * reached without the C++ type.
 */
#include "dev_tools/tuning/TuningComponents.h"

#include "dev_tools/tuning/AutoConfigsController.h"
#include "dev_tools/tuning/AutoConfigsModalPopup.h"
#include "dev_tools/tuning/AutoConfigsWindowController.h"
#include "dev_tools/tuning/BoolConfigView.h"
#include "dev_tools/tuning/EnumConfigView.h"
#include "dev_tools/tuning/SceneRemoteAutoConfigs.h"
#include "dev_tools/tuning/StringConfigView.h"
#include "dev_tools/tuning/TestAutoConfigsManager.h"
#include "dev_tools/tuning/UiAccordion.h"
#include "dev_tools/tuning/UiAccordionSlot.h"
#include "engine/content/ComponentRegistry.h"

namespace DevTools::Tuning {

void RegisterDevToolsTuningComponents() {
    using engine::ComponentRegistry;
    // Tuning entries name their enumeration by this same qualified string in enumType, so the
    // constant and the authored text must agree.
    ComponentRegistry::RegisterEnum<TestEnum>(TestAutoConfigsManager::TestEnumName);
    ComponentRegistry::Register<TestAutoConfigsManager>("TestAutoConfigsManager")
            .Method("UpdateConfigs", &TestAutoConfigsManager::UpdateConfigs);
    ComponentRegistry::Register<BoolConfigView>("BoolConfigView");
    ComponentRegistry::Register<StringConfigView>("StringConfigView");
    // The number views need entries of their own although they inherit everything visible from
    // StringConfigView: the registered class decides how the text is parsed.
    ComponentRegistry::Register<FloatConfigView>("FloatConfigView");
    ComponentRegistry::Register<IntConfigView>("IntConfigView");
    ComponentRegistry::Register<EnumConfigView>("EnumConfigView");
    // OnClick is bound by name for authored headers; Setup separately attaches it to HeaderButton
    // when there is one.
    ComponentRegistry::Register<UiAccordionSlot>("UiAccordionSlot").Method("OnClick", &UiAccordionSlot::OnClick);
    ComponentRegistry::Register<UiAccordion>("UiAccordion");
    ComponentRegistry::Register<AutoConfigsModalPopup>("AutoConfigsModalPopup");
    ComponentRegistry::Register<AutoConfigsModalWaitPopup>("AutoConfigsModalWaitPopup");
    ComponentRegistry::Register<AutoConfigsWindowController>("AutoConfigsWindowController")
            .Method("SetupAndShow", &AutoConfigsWindowController::SetupAndShow)
            .Method("Refresh", &AutoConfigsWindowController::Refresh)
            .Method("Hide", &AutoConfigsWindowController::Hide);
    ComponentRegistry::Register<AutoConfigsController>("AutoConfigsController");
    ComponentRegistry::Register<SceneRemoteAutoConfigs>("SceneRemoteAutoConfigs");
}

}  // namespace DevTools::Tuning
