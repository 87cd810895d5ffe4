#include "engine/render/RenderSystem.h"

#include "engine/core/Engine.h"
#include "engine/render/AsyncGPUReadback.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/IRenderBackend.h"
#include "engine/render/RenderTexture.h"

namespace engine {

RenderSystem::RenderSystem() {
    if (Engine* engine = Engine::Current())
        _callback = engine->AddFrameCallback(FramePhase::Render, [this] { RenderFrame(); });
}

RenderSystem::~RenderSystem() {
    if (Engine* engine = Engine::Current(); engine && _callback) engine->RemoveFrameCallback(_callback);
    // Nothing outlives the engine that asked for it. Every object is gone by now, so pending read-backs end
    // without calling back into them.
    AsyncGPUReadback::CancelAll();
    RenderTexture::ClearTemporaryPool();
    RenderTexture::SetActive(nullptr);
}

void RenderSystem::EnsureInstalled() {
    if (Engine* engine = Engine::Current()) engine->Service<RenderSystem>();
}

void RenderSystem::RenderFrame() {
    IRenderBackend* backend = Graphics::Backend();
    backend->BeginFrame();
    // A camera may switch cameras on or off while it renders: walk a copy, whose storage stays between frames.
    _cameras.assign(Camera::CamerasByDepth().begin(), Camera::CamerasByDepth().end());
    for (Camera* camera : _cameras) camera->Render();
    // A windowed back end presents in EndFrame, so the overlay has to be drawn before it.
    if (_overlayPass) _overlayPass();
    backend->EndFrame();
    Graphics::ClearFrameMeshes();
    AsyncGPUReadback::Update();
    RenderTexture::CollectTemporaries();
}

}  // namespace engine
