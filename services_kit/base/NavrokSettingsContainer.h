#pragma once
#include "engine/content/ObjectReferences.h"
#include "engine/content/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <string_view>

namespace Services {

/// Authored data asset of the kit's object: the template of the Adjust SDK's scene object, which the kit
/// copies into the scene when its start-up begins. The template's content belongs to the SDK.
class NavrokSettingsContainer : public engine::DataAsset {
public:
    static constexpr std::string_view TypeName() { return "NavrokSettingsContainer"; }
    /// Resource the application's kit object takes its container from.
    static constexpr std::string_view ResourceName() { return "NavrokSettingsContainer"; }

    engine::Ref<engine::GameObject> adjustSdkTemplate;  ///< template of the Adjust SDK object; null when none
    ENGINE_FIELDS(NavrokSettingsContainer, adjustSdkTemplate)
};

}  // namespace Services
