/*
 * At start the graphic's material is swapped for a private clone, each frame moves the clone's
 * _MainTex offset, and destruction hands the shared material back. While the clone is null, frames
 * do nothing.
 */
#include "mobile/ui/UIImageOffsetAnim.h"

#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/ui/Image.h"

namespace Game::Mobile {

void UIImageOffsetAnim::OnStarted() {
    engine::Graphic* image = GetComponent<engine::Image>();
    if (!image) image = GetComponent<engine::RawImage>();
    if (!image) return;
    _image = image;
    _sharedMaterial = image->GetMaterial();
    const std::shared_ptr<engine::Material>& shared = _sharedMaterial;
    _materialClone = shared ? std::make_shared<engine::Material>(*shared)
                            : std::make_shared<engine::Material>(engine::Shader::Find("UI/Default"));
    image->SetMaterial(_materialClone);
}

void UIImageOffsetAnim::OnFrame() {
    if (!_materialClone) return;
    // Multiplying by the frame time keeps the speed independent of frame rate: at speed 1, a frame
    // of 0.02 s adds 0.02.
    _materialClone->SetTextureOffset(
            "_MainTex", _materialClone->GetTextureOffset("_MainTex") + moveSpeed * engine::Time::DeltaTime());
}

void UIImageOffsetAnim::OnDestroyed() {
    // The copy goes with this component; an image that outlives it draws with its shared material again.
    if (engine::Graphic* image = _image.Get(); image && image->GetMaterial() == _materialClone)
        image->SetMaterial(_sharedMaterial);
    _materialClone.reset();
}

}  // namespace Game::Mobile
