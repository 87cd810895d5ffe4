/*
 * Forwards name and destroy requests to the wrapped texture, tolerating an absent one.
 */
#include "core/scoring/ComparisonItem.h"

#include "engine/render/Texture2D.h"

namespace Zib::ImageProcessing {

std::string ProcessableTexture::Name() const { return texture ? texture->Name() : std::string(); }

void ProcessableTexture::Dispose() {
    // The pointer itself is kept, so the texture member still tests as set afterwards.
    if (texture) texture->Destroy();
}

}  // namespace Zib::ImageProcessing
