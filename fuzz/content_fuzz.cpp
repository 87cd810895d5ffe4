// Content scenes and templates on hostile files: the input is split at "\n@@\n" into a scene and up to three
// templates (Prefabs/A, B and C, which may include each other and themselves); the scene is loaded on a fresh
// engine with the engine's components registered, one frame runs, and the engine ends.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/world/WorldComponents.h"
#include "engine/audio/AudioComponents.h"
#include "engine/content/ContentLoader.h"
#include "engine/content/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/ManualClock.h"
#include "engine/core/SceneManager.h"
#include "engine/io/Files.h"
#include "engine/paint/PaintComponents.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/RenderComponents.h"
#include "engine/ui/UiComponents.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::filesystem::path& root = []() -> const std::filesystem::path& {
        const auto& folder = fuzz::ScratchFolder("content");
        engine::Resources::SetRoot(folder);
        return folder;
    }();
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const char* const files[] = {"Scenes/Fuzz.json", "Prefabs/A.json", "Prefabs/B.json", "Prefabs/C.json"};
    engine::Files::CreateDirectories(root / "Scenes");
    engine::Files::CreateDirectories(root / "Prefabs");
    std::size_t at = 0;
    for (const char* file : files) {
        if (at > input.size()) break;
        const std::size_t end = std::min(input.find("\n@@\n", at), input.size());
        engine::Files::WriteAllText(root / file, input.substr(at, end - at));
        at = end + 4;
    }
    engine::Files::WriteAllText(root / "Scenes/BuildSettings.json", R"({"scenes":["Fuzz"]})");
    {
        auto clock = std::make_unique<engine::ManualClock>();
        auto* manual = clock.get();
        engine::Engine engine(std::move(clock));
        engine::RegisterWorldComponents();
        engine::SceneManager::LoadScene("Fuzz");
        manual->Advance(1.0f / 30.0f);
        engine.Step(1.0f / 30.0f);
        engine::ContentLoader::Uninstall();
    }
    fuzz::EmptyFolder(root / "Prefabs");
    return 0;
}
