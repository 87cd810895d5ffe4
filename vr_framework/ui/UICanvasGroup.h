#pragma once

#include <vector>

#include "engine/content/JsonMapper.h"
#include "engine/content/ObjectReferences.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"

namespace Voq {

/// Shows one canvas of a group at a time.
class UICanvasGroup : public engine::MonoBehaviour {
public:
    std::vector<engine::Ref<engine::GameObject>> CanvasObjects;

    /// Shows the listed object at CanvasIndex and hides every other listed one; missing entries are skipped.
    void ActivateCanvas(int CanvasIndex);

    ENGINE_FIELDS(UICanvasGroup, CanvasObjects)
};

}  // namespace Voq
