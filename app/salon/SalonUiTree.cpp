#include "app/salon/SalonUiTree.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <string>

#include "core/customers/SittingCharacter.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/ui/UiTree.h"
#include "mobile/input/IMobileInputHandler.h"
#include "mobile/input/InputHandlerProxy.h"
#include "mobile/progression/UnlockedToolContainer.h"
#include "mobile/tools/MobileActiveTool.h"
#include "mobile/tools/MobileCharPropSlot.h"
#include "mobile/tools/MobileProp.h"

namespace salon::app {
namespace {

// The phone's screens and popups by component type; true for the modal ones, which block what lies under them
// (the transition screen too: while it fades in and out nothing under it takes taps).
const std::map<std::string, bool, std::less<>>& PanelTypes() {
    static const std::map<std::string, bool, std::less<>> types = {
            {"BetterLookScreen", true},     {"ClaimToolPopup", true},    {"DebugAdsScreen", true},
            {"FinishSessionPopup", true},   {"InEditorAdsScreen", true}, {"InfoScreen", true},
            {"LobbyScreen", true},          {"NewCustomerScreen", true}, {"RateAppPopup", true},
            {"ResultScreen", true},         {"SettingsScreen", true},    {"ShareResultPopup", true},
            {"TargetPicturePopup", true},   {"TestAdsScreen", true},     {"UnlockToolScreen", true},
            {"GameplayUI", false},          {"TargetScreen", false},     {"TutorialScreen", false},
            {"UndoScreen", false},          {"TransitionScreen", true}, {"ResultStarsPanel", false},
            {"ResultMultiplierPanel", false}, {"RotateChairPanel", false}, {"TargetPicturePanel", false},
            {"TargetTexturesPanel", false}, {"EnvSwitchPanel", false}};
    return types;
}

// What a tap on the handler does, in the tree's words.
std::string KindOf(Game::Mobile::IMobileInputHandler& handler) {
    if (dynamic_cast<Game::Mobile::MobileActiveTool*>(&handler)) return "tool";
    if (dynamic_cast<Game::Mobile::MobileProp*>(&handler)) return "prop";
    if (dynamic_cast<Game::Mobile::MobileCharPropSlot*>(&handler)) return "propSlot";
    if (dynamic_cast<Game::Mobile::UnlockedToolGrabber*>(&handler)) return "unlockedTool";
    if (auto* proxy = dynamic_cast<Game::Mobile::InputHandlerProxy*>(&handler)) {
        engine::GameObject* consumer = proxy->GetFinalConsumer();
        auto* target = consumer ? consumer->GetComponent<Game::Mobile::IMobileInputHandler>() : nullptr;
        return target && target != &handler ? KindOf(*target) : "sceneObject";
    }
    return "sceneObject";
}

// The centre of the object's collider (its own, else the first below it), else its position.
engine::Vector3 TapPoint(engine::GameObject& object) {
    auto* collider = object.GetComponent<engine::Collider>();
    if (!collider) collider = object.GetComponentInChildren<engine::Collider>();
    return collider ? collider->GetBounds().center : object.GetTransform()->Position();
}

bool NameHas(const std::string& name, std::string_view part) {
    std::string lower = name;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower.find(part) != std::string::npos;
}

// The customer's first enabled collider whose object is named with part ("head", "hair"); null for none.
engine::Collider* PartCollider(engine::GameObject& customer, std::string_view part) {
    std::vector<engine::Collider*> colliders;
    customer.GetComponentsInChildren(colliders);
    for (engine::Collider* c : colliders)
        if (c->IsActiveAndEnabled() && !c->IsTrigger() && NameHas(c->GetGameObject()->Name(), part)) return c;
    return nullptr;
}

// The customer at the head (else the first collider below it), and the hair at its middle when it has some.
void AddCustomer(engine::UiTreeSnapshot& snapshot, engine::GameObject& customer) {
    engine::Collider* head = PartCollider(customer, "head");
    snapshot.AddObject(customer, "customer", head ? head->GetBounds().center : TapPoint(customer));
    if (engine::Collider* hair = PartCollider(customer, "hair"))
        snapshot.AddObject(*hair->GetGameObject(), "customerHair", hair->GetBounds().center);
}

void Contribute(engine::UiTreeSnapshot& snapshot) {
    const auto& panels = PanelTypes();
    for (engine::MonoBehaviour* behaviour : engine::Object::FindObjectsOfType<engine::MonoBehaviour>()) {
        engine::GameObject& object = *behaviour->GetGameObject();
        if (auto* handler = dynamic_cast<Game::Mobile::IMobileInputHandler*>(behaviour)) {
            if (behaviour->IsActiveAndEnabled()) snapshot.AddObject(object, KindOf(*handler), TapPoint(object));
            continue;
        }
        if (dynamic_cast<Game::SittingCharacter*>(behaviour)) {
            AddCustomer(snapshot, object);
            continue;
        }
        const engine::ComponentType* type = engine::ComponentRegistry::FindFor(*behaviour);
        if (!type) continue;
        if (auto it = panels.find(type->Name()); it != panels.end()) snapshot.AddPanel(object, it->first, it->second);
    }
}

}  // namespace

void InstallSalonUiTree(engine::Engine&) { engine::UiTree::AddContributor(Contribute); }

}  // namespace salon::app
