/*
 * Guards the fill share and fits the rectangle to its sprite.
 */
#include "engine/ui/Image.h"

#include "engine/math/Mathf.h"
#include "engine/render/Sprite.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Image::SetFillAmount(float amount) { _fillAmount = amount == amount ? Mathf::Clamp01(amount) : 0.0f; }

void Image::SetNativeSize() {
    if (!_sprite) return;
    RectTransform* rt = GetRectTransform();
    // Anchors must coincide first, or the size delta would add to the stretched span.
    rt->SetAnchorMax(rt->AnchorMin());
    rt->SetSizeDelta(_sprite->GetRect().Size());
}

}  // namespace engine
