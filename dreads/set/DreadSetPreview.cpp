/*
 * Builds one child object per stem under a fresh root, so that a single Destroy of the root takes
 * the whole preview away.
 */
#include "dreads/set/DreadSetPreview.h"

#include <string>

#include "dreads/set/DreadStemPreview.h"
#include "dreads/stem/DreadTemplateProvider.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace Game {

void DreadSetPreview::InitPreview(const DreadSetData* set) {
    // Compares addresses, not contents: a set edited in place stays shown as it was built until
    // the preview is removed.
    if (_hasPreview && _previewState.dreadSet == set) return;
    RemovePreview();
    if (!set || set == DreadSetData::EMPTY_DATA().get()) return;
    auto* root = engine::GameObject::Create("PreviewRoot");
    root->GetTransform()->SetParent(GetTransform(), false);
    DreadTemplateProvider& provider = DreadTemplateProvider::Instance();
    for (std::size_t i = 0; i < set->dreadStems.size(); ++i) {
        auto* stem = engine::GameObject::Create("DreadStemPreview" + std::to_string(i));
        stem->GetTransform()->SetParent(root->GetTransform(), false);
        stem->AddComponent<DreadStemPreview>()->Init(provider, set->dreadStems[i]);
    }
    _previewState = {set, root};
    _hasPreview = true;
}

void DreadSetPreview::RemovePreview() {
    if (!_hasPreview) return;
    // The root may already be gone, for instance destroyed with its parent; the state is reset in
    // either case.
    if (engine::GameObject* root = _previewState.dreadContainer.Get()) engine::Object::Destroy(root);
    _previewState = {};
    _hasPreview = false;
}

}  // namespace Game
