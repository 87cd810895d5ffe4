#pragma once

// Scene tools for the session tests: a tool object with an advertisement-lock panel child and, for sprays, the
// colour that makes its variant.
#include <optional>

#include "core/session/GameTool.h"
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"

namespace Game::test {

class TestToolPanel final : public engine::MonoBehaviour, public IToolAdsLockPanel {
public:
    void Init(GameTool& tool) override { bound = &tool; }
    GameTool* bound = nullptr;
};

class TestSprayContext final : public engine::MonoBehaviour, public IGameToolContext {
public:
    SprayColor color = SprayColor::None;
    std::optional<int> Variant(ToolType type) const override {
        if (type != ToolType::ColorSpray) return std::nullopt;
        return static_cast<int>(color);
    }
};

/// A tool object made inactive, given its parts, then activated, so the tool registers as a scene tool does.
inline GameTool* MakeTestTool(const char* name, ToolType type, SprayColor color = SprayColor::None) {
    auto* object = engine::GameObject::Create(name);
    object->SetActive(false);
    if (color != SprayColor::None) object->AddComponent<TestSprayContext>()->color = color;
    engine::GameObject::Create("Panel", object->GetTransform())->AddComponent<TestToolPanel>();
    auto* tool = object->AddComponent<GameTool>();
    tool->toolType = type;
    object->SetActive(true);
    return tool;
}

}  // namespace Game::test
