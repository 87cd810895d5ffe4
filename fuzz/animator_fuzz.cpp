// Animators on hostile controllers and clip files: the input is split at "\n@@\n" into a controller
// ("Animations/FuzzController", JSON) and its clip file ("Animations/Fuzz": a ".glb" when it starts with "glTF",
// else a ".gltf"). A fresh engine builds a rig with every object the clips name, plays the controller with each of
// its bool parameters flipped and each trigger set in turn, and ends.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimatorController.h"
#include "engine/content/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/ManualClock.h"
#include "engine/core/Transform.h"
#include "engine/io/Files.h"
#include "engine/render/Animator.h"
#include "engine/render/MeshResources.h"
#include "fuzz/FuzzSupport.h"

namespace {

// Makes the objects of a path ("Head/Hair") below root that do not exist yet.
void MakePath(engine::Transform* root, const std::string& path) {
    engine::Transform* at = root;
    std::size_t start = 0;
    while (start < path.size()) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        const std::string name = path.substr(start, end - start);
        engine::Transform* child = at->Find(name);
        if (!child) child = engine::GameObject::Create(name, at)->GetTransform();
        at = child;
        start = end + 1;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::filesystem::path& root = []() -> const std::filesystem::path& {
        const auto& folder = fuzz::ScratchFolder("animator");
        engine::Resources::SetRoot(folder);
        engine::Model::SetMaxFileBytes(1024 * 1024);
        engine::Files::CreateDirectories(folder / "Animations");
        return folder;
    }();
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t split = std::min(input.find("\n@@\n"), input.size());
    const std::string_view clips = split + 4 <= input.size() ? input.substr(split + 4) : std::string_view();
    fuzz::EmptyFolder(root / "Animations");
    engine::Files::WriteAllText(root / "Animations/FuzzController.json", input.substr(0, split));
    engine::Files::WriteAllText(root / (clips.substr(0, 4) == "glTF" ? "Animations/Fuzz.glb" : "Animations/Fuzz.gltf"),
                                clips);
    engine::Resources::ClearCache();
    {
        auto clock = std::make_unique<engine::ManualClock>();
        auto* manual = clock.get();
        engine::Engine engine(std::move(clock));
        auto controller = engine::Resources::Load<engine::AnimatorController>("Animations/FuzzController");
        if (controller) {
            auto* rig = engine::GameObject::Create("Rig");
            if (!controller->clips.empty())
                if (auto model = engine::Resources::Load<engine::Model>(controller->clips))
                    for (const auto& clip : model->Animations())
                        for (const auto& curve : clip->Curves()) MakePath(rig->GetTransform(), curve.path);
            auto* animator = rig->AddComponent<engine::Animator>();
            animator->SetController(controller);
            const auto step = [&](int frames) {
                for (int f = 0; f < frames; ++f) {
                    manual->Advance(1.0f / 30.0f);
                    engine.Step(1.0f / 30.0f);
                }
            };
            step(3);
            // Bounded, so a long list does not turn into a slow input.
            for (std::size_t t = 0; t < controller->transitions.size() && t < 32; ++t) {
                const auto& transition = controller->transitions[t];
                if (!transition.boolParameter.empty())
                    animator->SetBool(transition.boolParameter, !animator->GetBool(transition.boolParameter));
                if (!transition.trigger.empty()) animator->SetTrigger(transition.trigger);
                step(2);
            }
            for (std::size_t s = 0; s < controller->states.size() && s < 32; ++s) {
                animator->Play(controller->states[s].name, 0, 0.5f);
                step(1);
            }
            step(30);
        }
    }
    engine::Resources::ClearCache();
    return 0;
}
