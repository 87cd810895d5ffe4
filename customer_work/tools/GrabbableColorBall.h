#pragma once

#include "customer_work/tools/BaseGrabbableBall.h"
#include "engine/math/Color32.h"
#include "engine/render/Renderer.h"

namespace Game {

/// A ball that recolours the customer's skin with its entry of the customer's palette.
class GrabbableColorBall : public BaseGrabbableBall {
public:
    static constexpr const char* TintProperty = "_Tint";

    int colorIndex = 0;
    engine::Ref<engine::Renderer> colorRenderer;

    /// The palette entry at colorIndex (modulo the palette's length); white for an empty palette.
    engine::Color32 Color() const;
    bool IsActive() override;

    ENGINE_FIELDS_WITH_BASE(GrabbableColorBall, BaseGrabbableBall, colorIndex, colorRenderer)

protected:
    void OnCollision(CharacterBase* character, engine::Collider* collider) override;
    void OnGameStateChanged(GameManager::State state) override;
};

}  // namespace Game
