/*
 * Shows one pair of hand models at a time: a single index picks a child from the left and the
 * right holder, the old pair is hidden and the new one shown. The index comes from the stored
 * preference or the default at start, then moves on by one when the toggle input is on. Each
 * change also updates the animators of the hand controllers above the holders, the IK body and the
 * UI pointer, going by the left model's name.
 */
#include "vr_framework/hands/HandModelSelector.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/render/Animator.h"
#include "vr_framework/hands/HandController.h"
#include "vr_framework/input/InputBridge.h"

namespace Voq {

using engine::Transform;
using engine::Vector3;

namespace {

void Show(const engine::Ref<Transform>& model, bool shown) {
    if (Transform* t = model.Get(); t && t->GetGameObject()->ActiveSelf() != shown)
        t->GetGameObject()->SetActive(shown);
}

Transform* At(const std::vector<engine::Ref<Transform>>& models, int index) {
    return index >= 0 && static_cast<std::size_t>(index) < models.size() ? models[static_cast<std::size_t>(index)].Get()
                                                                         : nullptr;
}

std::string Lower(std::string s) {
    // Taking the character as unsigned matters, because tolower is undefined for negative values.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// Only the holder's direct parent is searched, so the controller must sit exactly one level up.
HandController* ControllerAbove(const engine::Ref<Transform>& holder) {
    Transform* parent = holder ? holder->Parent() : nullptr;
    return parent ? parent->GetGameObject()->GetComponent<HandController>() : nullptr;
}

}  // namespace

void HandModelSelector::OnStarted() {
    uiPoint = GetComponentInChildren<UIPointer>();
    // Has to come before ChangeHandsModel, which picks from the cached lists.
    CacheHandModels();
    int index = DefaultHandsModel;
    if (LoadHandSelectionFromPrefs) index = engine::PlayerPrefs::GetInt(kPrefsKey, DefaultHandsModel);
    ChangeHandsModel(index, false);
}

void HandModelSelector::OnFrame() {
    InputBridge* bridge = InputBridge::Instance();
    // With preference loading off, a toggled choice is not saved, as the next start would not read
    // it.
    if (bridge && bridge->GetControllerBindingValue(ToggleHandsInput))
        ChangeHandsModel(_selectedHandGFX + 1, LoadHandSelectionFromPrefs);
}

void HandModelSelector::CacheHandModels() {
    auto cache = [](const engine::Ref<Transform>& holder, std::vector<engine::Ref<Transform>>& into) {
        // Cleared first so that caching again does not list a model twice.
        into.clear();
        if (!holder) return;
        for (int i = 0; i < holder->ChildCount(); ++i) into.emplace_back(holder->GetChild(i));
    };
    cache(LeftHandGFXHolder, leftHandModels);
    cache(RightHandGFXHolder, rightHandModels);
}

void HandModelSelector::ChangeHandsModel(int childIndex, bool save) {
    Show(activatedLeftModel, false);
    Show(activatedRightModel, false);
    // Stepping past the last model wraps to the first; a negative index (a stored value is outside input) is
    // taken as the first too.
    _selectedHandGFX = childIndex;
    // The left list sets the range: with three models, 3 becomes 0. The cast to int makes an empty
    // list compare against -1 and not a huge unsigned number.
    if (childIndex > static_cast<int>(leftHandModels.size()) - 1 || childIndex < 0) _selectedHandGFX = 0;
    activatedLeftModel = At(leftHandModels, _selectedHandGFX);
    activatedRightModel = At(rightHandModels, _selectedHandGFX);  // a shorter right list shows no right model
    Show(activatedLeftModel, true);
    Show(activatedRightModel, true);

    const std::string leftName = activatedLeftModel ? activatedLeftModel->Name() : std::string();
    HandController* left = ControllerAbove(LeftHandGFXHolder);
    HandController* right = ControllerAbove(RightHandGFXHolder);
    // Physical hands leave both controllers without an animator to drive. Otherwise the animators
    // are assigned only when both controllers exist.
    if (Lower(leftName).find("physical") != std::string::npos) {
        if (left) left->HandAnimator = nullptr;
        if (right) right->HandAnimator = nullptr;
    } else if (left && right) {
        auto animatorOf = [](const engine::Ref<Transform>& model) -> engine::Animator* {
            return model ? model->GetGameObject()->GetComponentInChildren<engine::Animator>(true) : nullptr;
        };
        left->HandAnimator = animatorOf(activatedLeftModel);
        right->HandAnimator = animatorOf(activatedRightModel);
    }

    // Unlike the test above, this one is case-sensitive.
    if (engine::GameObject* ik = IKBody.Get()) ik->SetActive(leftName.find("IK") != std::string::npos);

    if (UIPointer* pointer = uiPoint.Get()) {
        Transform* t = pointer->GetTransform();
        if (leftName.starts_with("OculusTouchForQuestAndRift") || leftName.starts_with("ControllerReferences")) {
            t->SetLocalPositionAndRotation(Vector3(0, 0, 0.0462f), engine::Quaternion::Identity());
        } else if (_selectedHandGFX != 0) {
            // Model 0 under any other name leaves the pointer where it is.
            t->SetLocalPositionAndRotation(Vector3(0.0392f, 0.0033f, 0.0988f), engine::Quaternion::Identity());
        }
    }

    // Saves the index after wrapping, not the one asked for.
    if (save) engine::PlayerPrefs::SetInt(kPrefsKey, _selectedHandGFX);
}

}  // namespace Voq
