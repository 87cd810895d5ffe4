#pragma once

#include <memory>
#include <vector>

#include "core/content/CharacterResult.h"
#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/TextureResources.h"

namespace engine {
class GameObject;
}

namespace Game {

/// One better-look offer of a standing customer: its id, the prop's object on the customer and its icon.
struct BetterLookPropData {
    BetterLookPropId propId = BetterLookPropId::None;
    engine::Ref<engine::GameObject> view;
    std::shared_ptr<engine::Texture2D> icon;  ///< a picture (the content format loads textures, not sprites)

    ENGINE_FIELDS(BetterLookPropData, propId, view, icon)
};

/// The props a standing customer can be offered for a better look; their views are hidden when it starts (the offer
/// is never made, so they stay hidden).
class BetterLooksPropsHolder : public engine::MonoBehaviour {
public:
    std::vector<BetterLookPropData> props;  ///< the offers this customer holds

    /// True when the customer holds the offer of id.
    bool ContainsProps(BetterLookPropId id) const;

    void OnStarted() override;

    ENGINE_FIELDS(BetterLooksPropsHolder, props)
};

}  // namespace Game
