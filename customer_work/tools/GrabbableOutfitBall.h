#pragma once

#include <string>
#include <vector>

#include "customer_work/tools/BaseGrabbableBall.h"
#include "engine/render/Renderer.h"

namespace Game {

/// A ball that dresses the customer in its entry of the customer's outfit materials.
class GrabbableOutfitBall : public BaseGrabbableBall {
public:
    int bodyMaterialIndex = 0;
    engine::Ref<engine::Renderer> outfitRenderer;

    /// The current customer's outfit materials (null without a customer).
    static const std::vector<std::string>* AvailableBodyMaterials();
    /// The outfit material name at bodyMaterialIndex (modulo the list's length); empty for an empty list.
    std::string BodyMaterial() const;
    bool IsActive() override;

    ENGINE_FIELDS_WITH_BASE(GrabbableOutfitBall, BaseGrabbableBall, bodyMaterialIndex, outfitRenderer)

protected:
    void OnCollision(CharacterBase* character, engine::Collider* collider) override;
    void OnGameStateChanged(GameManager::State state) override;
};

}  // namespace Game
