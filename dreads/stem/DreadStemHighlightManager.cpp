/*
 * Keeps a list of distinct owners and fades the renderer's highlight factor to 1 while the list
 * has entries and to 0 once it is empty.
 */
#include "dreads/stem/DreadStemHighlightManager.h"

#include <algorithm>

#include "dreads/render/DreadRenderer.h"
#include "engine/tween/Easing.h"

namespace Game {

DreadStemHighlightManager::DreadStemHighlightManager(DreadRenderer* renderer) : _dreadRenderer(renderer) {
    _owners.reserve(8);
}

void DreadStemHighlightManager::AddHighlightOwner(OwnerKey key) {
    if (std::find(_owners.begin(), _owners.end(), key) != _owners.end()) return;
    _owners.push_back(key);
    UpdateHighlight();
}

void DreadStemHighlightManager::RemoteHighlightOwner(OwnerKey key) {
    const auto it = std::find(_owners.begin(), _owners.end(), key);
    if (it == _owners.end()) return;
    _owners.erase(it);
    UpdateHighlight();
}

void DreadStemHighlightManager::Destroy() {
    if (_changeTween.IsAlive()) _changeTween.Kill();
}

void DreadStemHighlightManager::UpdateHighlight() {
    const bool enabled = !_owners.empty();
    // Only the step between none and some starts a fade: with two owners, removing one changes
    // nothing.
    if (enabled == _isHighlightEnabled) return;
    _isHighlightEnabled = enabled;
    Destroy();
    if (!_dreadRenderer) return;
    DreadRenderer* renderer = _dreadRenderer;
    // Starting at the current factor avoids a jump when a fade is reversed midway, say from 0.4
    // back to 0. The link ties the tween to the renderer, whose raw pointer the callback holds.
    _changeTween = engine::Tween::Value(renderer->GetHighlightFactor(), enabled ? 1.0f : 0.0f, kTweenDuration,
                                        [renderer](float value) { renderer->SetHighlightFactor(value); })
                           .SetEase(engine::Ease::OutQuad)
                           .SetLink(renderer);
}

}  // namespace Game
