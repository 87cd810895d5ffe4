#include "app/salon/Screenshot.h"

#include "engine/core/Engine.h"
#include "engine/ui/UiRenderSystem.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/io/Files.h"
#include "engine/io/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"

namespace salon::app {

bool Screenshot::Capture(const std::filesystem::path& file) {
    engine::Camera* camera = engine::Camera::Main();
    if (!camera) {
        engine::Log::Error("Screenshot: the scene has no enabled camera tagged \"MainCamera\"");
        return false;
    }
    auto target = camera->TargetTexture();
    if (target && target->IsDestroyed()) target = nullptr;
    const bool borrowedTarget = !target;
    if (!target) {
        // Stands in for the window: what the camera would show on a screen of the current size.
        target = std::make_shared<engine::RenderTexture>(
                engine::Graphics::ScreenWidth(), engine::Graphics::ScreenHeight(), 24,
                engine::RenderTextureFormat::ARGB32, engine::RenderTextureReadWrite::Default, "Screenshot");
        camera->SetTargetTexture(target);
        camera->Render();
    } else {
        camera->Render();
    }

    // The screen-overlay canvases (the phone's HUD and screens) go over the camera's picture, as on the screen.
    if (engine::Engine* engine = engine::Engine::Current())
        if (auto* ui = engine->FindService<engine::UiRenderSystem>()) {
            const auto overlay = engine::UiRenderSystem::OverlayTarget();
            engine::UiRenderSystem::SetOverlayTarget(target);
            ui->RenderCanvases();  // world-space canvases (the headset's menus) draw into the camera's target
            engine::UiRenderSystem::SetOverlayTarget(overlay);
        }
    if (borrowedTarget) camera->SetTargetTexture(nullptr);

    engine::Texture2D picture(target->Width(), target->Height(), engine::TextureFormat::RGBA32, false);
    const auto previous = engine::RenderTexture::Active();
    engine::RenderTexture::SetActive(target);
    picture.ReadPixels(engine::Rect(0, 0, static_cast<float>(target->Width()), static_cast<float>(target->Height())), 0,
                       0);
    engine::RenderTexture::SetActive(previous);
    // A picture file has no use for the clear colour's alpha.
    auto& bytes = picture.EditPixels().Bytes();
    for (std::size_t i = 3; i < bytes.size(); i += 4) bytes[i] = 255;
    const std::vector<std::uint8_t> png = picture.EncodeToPNG();

    std::string error;
    if (!engine::Files::WriteAllBytesAtomic(file, png, &error)) {
        engine::Log::Error("Screenshot: could not write " + file.string() + ": " + error);
        return false;
    }
    engine::Log::Info("Screenshot of camera \"" + camera->GetGameObject()->Name() + "\" written to " + file.string());
    return true;
}

}  // namespace salon::app
