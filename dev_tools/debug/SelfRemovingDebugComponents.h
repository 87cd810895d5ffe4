#pragma once

#include "core/utils/Singleton.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace DevTools {

/// Removes its scene object as soon as it is created, so authored debug readouts never show in the game.
class DestroyIfNotDebug : public engine::MonoBehaviour {
public:
    void OnCreated() override { engine::Object::Destroy(GetGameObject()); }
};

/// A debug material switcher of the hair; removed at creation.
class DebugHairMaterial final : public DestroyIfNotDebug {};

/// The scenario name readout; removed at creation.
class DebugScenarioName final : public DestroyIfNotDebug {
public:
    engine::Ref<engine::Text> lblScenarioName;
    ENGINE_FIELDS(DebugScenarioName, lblScenarioName)
};

/// The expected and painted texture readout; removed at creation.
class DebugResults final : public Quendal::Utils::Singleton<DebugResults> {
public:
    engine::Ref<engine::Image> expectedColor;
    engine::Ref<engine::Image> expectedHeight;
    engine::Ref<engine::Image> resultColor;
    engine::Ref<engine::Image> resultHeight;

    void OnCreated() override {
        Quendal::Utils::Singleton<DebugResults>::OnCreated();
        engine::Object::Destroy(GetGameObject());
    }
    ENGINE_FIELDS(DebugResults, expectedColor, expectedHeight, resultColor, resultHeight)
};

/// A debug canvas; removed when it starts.
class DebugGameCanvas final : public engine::MonoBehaviour {
public:
    engine::Ref<engine::Text> text;
    void OnStarted() override { engine::Object::Destroy(GetGameObject()); }
    ENGINE_FIELDS(DebugGameCanvas, text)
};

}  // namespace DevTools
