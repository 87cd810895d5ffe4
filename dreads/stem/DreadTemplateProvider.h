#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/content/DreadStemType.h"
#include "engine/content/JsonMapper.h"
#include "engine/content/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace Game {

class DreadStem;
class DreadStemAttachment;

/// The one catalogue of dread templates: stem templates per kind and attachment templates by item id. Everything
/// that makes a stem or an attachment from data (dread sets, previews, the grower tool) asks it.
class DreadTemplateProvider : public engine::DataAsset {
public:
    static constexpr std::string_view TypeName() { return "DreadTemplateProvider"; }
    /// The packaged resource the provider is loaded from.
    static constexpr std::string_view kResourceName = "DreadPrefabProvider";

    /// Stem templates (each carries a DreadStem on its root), any order.
    std::vector<engine::Ref<engine::GameObject>> dreadStemTemplates;
    /// Attachment templates (each carries a DreadStemAttachment on its root).
    std::vector<engine::Ref<engine::GameObject>> attachmentTemplates;

    ENGINE_FIELDS(DreadTemplateProvider, dreadStemTemplates, attachmentTemplates)

    /// The packaged provider, loaded on first use and shared; throws when the resource is missing. A provider
    /// set with SetInstance takes its place.
    static DreadTemplateProvider& Instance();
    /// Replaces the shared provider (null: the packaged one again, loaded on next use).
    static void SetInstance(std::shared_ptr<DreadTemplateProvider> provider);

    /// The first template of a kind; throws when the kind has none.
    DreadStem* GetFirstStem(DreadStemType type);
    /// A template of a kind chosen uniformly at random; throws when the kind has none.
    DreadStem* GetRandomStem(DreadStemType type);
    /// Every template of a kind (possibly none).
    const std::vector<DreadStem*>& GetAllStems(DreadStemType type);
    /// The template of an id, else (logged) the first template.
    DreadStemAttachment* GetAttachmentOrFirst(std::string_view itemId);
    /// The first attachment template; throws std::out_of_range when there is none.
    DreadStemAttachment* GetFirstAttachment();
    /// All attachment templates, first registration of each id, in order.
    std::vector<DreadStemAttachment*> GetAllAttachments();
    /// Rebuilds both maps from the template lists (done on first use; call again after editing the lists).
    void Rebuild();

private:
    void EnsureMaps();
    void InitDreadStemMap();
    void InitAttachmentMap();
    const std::vector<DreadStem*>& RequireStems(DreadStemType type);

    bool _mapsBuilt = false;
    std::array<std::vector<DreadStem*>, 3> _dreadStemMap;
    std::vector<std::pair<std::string, DreadStemAttachment*>> _attachmentMap;  // insertion order
};

}  // namespace Game
