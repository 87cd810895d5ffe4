#include "core/customers/BetterLooksPropsHolder.h"

#include <algorithm>

namespace Game {

bool BetterLooksPropsHolder::ContainsProps(BetterLookPropId id) const {
    return std::find(props.begin(), props.end(), id) != props.end();
}

}  // namespace Game
