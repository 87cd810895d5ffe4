#include "app/salon/SalonUiTree.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <string>

#include "app/salon/HeadsetMode.h"
#include "core/customers/SittingCharacter.h"
#include "customer_work/fixtures/SceneInteractibleButton.h"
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
#include "vr_framework/grab/Grabbable.h"
#include "vr_framework/grab/Grabber.h"
#include "vr_framework/grab/GrabbablesInTrigger.h"
#include "vr_framework/ui/PointerEvents.h"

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

// The hands that hold the grabbable or can take it now (a valid candidate in the hand's trigger), by object name.
std::vector<std::string> HandsNear(const Voq::Grabbable& grabbable, const std::vector<Voq::Grabber*>& grabbers) {
    std::vector<std::string> hands;
    for (Voq::Grabber* grabber : grabbers) {
        if (!grabber->IsActiveAndEnabled()) continue;
        bool near = grabber->HeldGrabbable.Get() == &grabbable;
        if (Voq::GrabbablesInTrigger* trigger = grabber->GrabsInTrigger(); trigger && !near)
            for (const auto& entry : trigger->ValidGrabbables) near = near || entry.second.Get() == &grabbable;
        if (near) hands.push_back(grabber->GetGameObject()->Name());
    }
    return hands;
}

// The headset's world: what the pointer clicks (menu entries, settings rows, picker cards), the hold-to-act buttons
// (the bell, the menu button) and the grabbables with the hands that can take them now.
bool ContributeHeadset(engine::UiTreeSnapshot& snapshot, engine::MonoBehaviour* behaviour,
                       const std::vector<Voq::Grabber*>& grabbers) {
    engine::GameObject& object = *behaviour->GetGameObject();
    if (!behaviour->IsActiveAndEnabled()) return false;
    if (dynamic_cast<Voq::PointerEvents*>(behaviour)) {
        snapshot.AddObject(object, "pointable", TapPoint(object));
        return true;
    }
    if (dynamic_cast<Game::SceneInteractibleButton*>(behaviour)) {
        snapshot.AddObject(object, "holdButton", object.GetTransform()->Position());
        return true;
    }
    if (auto* grabbable = dynamic_cast<Voq::Grabbable*>(behaviour)) {
        snapshot.AddObject(object, "grabbable", TapPoint(object), HandsNear(*grabbable, grabbers));
        return true;
    }
    return false;
}

void Contribute(engine::UiTreeSnapshot& snapshot) {
    const auto& panels = PanelTypes();
    const bool headset = HeadsetMode::Current() != nullptr;
    std::vector<Voq::Grabber*> grabbers;
    if (headset) grabbers = engine::Object::FindObjectsOfType<Voq::Grabber>();
    for (engine::MonoBehaviour* behaviour : engine::Object::FindObjectsOfType<engine::MonoBehaviour>()) {
        engine::GameObject& object = *behaviour->GetGameObject();
        if (headset) {
            if (ContributeHeadset(snapshot, behaviour, grabbers)) continue;
        } else if (auto* handler = dynamic_cast<Game::Mobile::IMobileInputHandler*>(behaviour)) {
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
