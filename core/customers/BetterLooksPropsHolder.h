#pragma once

#include <vector>

#include "core/content/CharacterResult.h"
#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"

namespace Game {

/// The props a standing customer can be offered for a better look (kept under the customer, usually inactive).
class BetterLooksPropsHolder : public engine::MonoBehaviour {
public:
    std::vector<BetterLookPropId> props;  ///< the offers this customer holds

    /// True when the customer holds the offer of id.
    bool ContainsProps(BetterLookPropId id) const;

    ENGINE_FIELDS(BetterLooksPropsHolder, props)
};

}  // namespace Game
