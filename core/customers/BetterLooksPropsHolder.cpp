/*
 * Answers whether a customer holds a given offer and hides the offers' views at start.
 */
#include "core/customers/BetterLooksPropsHolder.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace Game {

bool BetterLooksPropsHolder::ContainsProps(BetterLookPropId id) const {
    return std::any_of(props.begin(), props.end(), [id](const BetterLookPropData& p) { return p.propId == id; });
}

void BetterLooksPropsHolder::OnStarted() {
    // An entry whose view refers to no object is skipped.
    for (const BetterLookPropData& prop : props)
        if (engine::GameObject* view = prop.view.Get()) view->SetActive(false);
}

}  // namespace Game
