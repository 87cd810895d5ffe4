/*
 * Sorts the template lists of a loaded asset into lookups: stems by kind, attachments by item id.
 * Instance picks the override if one is set and the packaged asset otherwise. The getters build
 * both lookups on first use and then answer from them, so edits to the lists show up after
 * Rebuild. They hold plain pointers into the templates, which must stay alive as long as the
 * lookups are used. A kind without stems is a warning while building and an exception when a stem
 * is required.
 */
#include "dreads/stem/DreadTemplateProvider.h"

#include <algorithm>
#include <cctype>
#include <mutex>
#include <stdexcept>

#include "dreads/stem/DreadStem.h"
#include "dreads/stem/DreadStemAttachment.h"
#include "engine/io/Log.h"
#include "engine/math/Random.h"

namespace Game {

namespace {
// A static inside the function is built on first use, so it is ready even for calls made during
// static initialisation.
std::mutex& InstanceMutex() {
    static std::mutex mutex;
    return mutex;
}
std::shared_ptr<DreadTemplateProvider>& OverrideInstance() {
    static std::shared_ptr<DreadTemplateProvider> provider;
    return provider;
}
const char* StemTypeName(DreadStemType type) {
    switch (type) {
        case DreadStemType::Classic: return "Classic";
        case DreadStemType::Twisted: return "Twisted";
        case DreadStemType::HairLock: return "HairLock";
    }
    return "?";
}
// True for an empty text as well, since all_of holds on an empty range. The unsigned char
// parameter matters: isspace is undefined for negative char values.
bool IsBlank(std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}
// Guards the array of three lists: values 0 to 2 pass, and a number such as 3 cast to the enum
// throws instead of reading past the end.
std::size_t IndexOf(DreadStemType type) {
    const int i = static_cast<int>(type);
    if (i < 0 || i > 2) throw std::out_of_range("Unknown DreadStemType value " + std::to_string(i));
    return static_cast<std::size_t>(i);
}
}  // namespace

// The lock covers the choice of provider, not its later use. Callers get a plain reference without
// ownership, so an override has to stay set, or be owned elsewhere, while they work with it.
DreadTemplateProvider& DreadTemplateProvider::Instance() {
    std::lock_guard lock(InstanceMutex());
    if (auto& provider = OverrideInstance()) return *provider;
    // Cached by the resources until the content root changes; the maps are built on the loaded asset.
    auto loaded = engine::Resources::Load<DreadTemplateProvider>(kResourceName);
    if (!loaded)
        throw std::runtime_error(
                "Cannot find the global DreadPrefabProvider asset at \"Resources/DreadPrefabProvider\". Was the file "
                "moved?");
    return *loaded;
}

void DreadTemplateProvider::SetInstance(std::shared_ptr<DreadTemplateProvider> provider) {
    std::lock_guard lock(InstanceMutex());
    OverrideInstance() = std::move(provider);
}

void DreadTemplateProvider::Rebuild() {
    InitDreadStemMap();
    InitAttachmentMap();
    // Set last, so a first build that throws is tried again on the next use.
    _mapsBuilt = true;
}

void DreadTemplateProvider::EnsureMaps() {
    if (!_mapsBuilt) Rebuild();
}

void DreadTemplateProvider::InitDreadStemMap() {
    // Emptied first, or a second Rebuild would list every stem twice.
    for (auto& list : _dreadStemMap) list.clear();
    // One pass per kind keeps the templates of a kind in list order, which decides what
    // GetFirstStem returns. Null references and objects without a DreadStem are skipped silently.
    for (DreadStemType type : {DreadStemType::Classic, DreadStemType::Twisted, DreadStemType::HairLock}) {
        auto& list = _dreadStemMap[IndexOf(type)];
        for (const auto& ref : dreadStemTemplates)
            if (engine::GameObject* templ = ref.Get())
                if (auto* stem = templ->GetComponent<DreadStem>(); stem && stem->stemType == type) list.push_back(stem);
        if (list.empty())
            engine::Log::Warning(std::string("There's no DreadStem prefabs for DreadStemType value of ") +
                                 StemTypeName(type));
    }
}

void DreadTemplateProvider::InitAttachmentMap() {
    _attachmentMap.clear();
    for (const auto& ref : attachmentTemplates) {
        engine::GameObject* templ = ref.Get();
        auto* item = templ ? templ->GetComponent<DreadStemAttachment>() : nullptr;
        if (!item) continue;
        const std::string& id = item->itemId;
        if (IsBlank(id)) {
            engine::Log::Error("\"" + templ->Name() +
                               "\" DreadStemAttachment prefab has an empty item ID and cannot be registered.");
            continue;
        }
        // The first template with an id wins and later ones are logged and dropped. The search is
        // linear because the entries are kept in registration order.
        const bool taken = std::any_of(_attachmentMap.begin(), _attachmentMap.end(),
                                       [&](const auto& entry) { return entry.first == id; });
        if (taken) {
            engine::Log::Error("\"" + templ->Name() + "\" DreadStemAttachment prefab has a duplicating item ID: " + id);
            continue;
        }
        _attachmentMap.emplace_back(id, item);
    }
}

// Returns the stored list itself, so a later Rebuild changes what the caller sees.
const std::vector<DreadStem*>& DreadTemplateProvider::GetAllStems(DreadStemType type) {
    EnsureMaps();
    return _dreadStemMap[IndexOf(type)];
}

const std::vector<DreadStem*>& DreadTemplateProvider::RequireStems(DreadStemType type) {
    const auto& list = GetAllStems(type);
    if (list.empty())
        throw std::runtime_error(std::string("There's no DreadStem prefabs available for the DreadStemType value of ") +
                                 StemTypeName(type));
    return list;
}

DreadStem* DreadTemplateProvider::GetFirstStem(DreadStemType type) { return RequireStems(type).front(); }

DreadStem* DreadTemplateProvider::GetRandomStem(DreadStemType type) {
    const auto& list = RequireStems(type);
    // Relies on the upper bound being exclusive: with 3 stems the index must be 0, 1 or 2.
    // RequireStems has already ruled out an empty list.
    return list[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
}

DreadStemAttachment* DreadTemplateProvider::GetFirstAttachment() {
    EnsureMaps();
    if (_attachmentMap.empty()) throw std::out_of_range("There are no DreadStemAttachment prefabs.");
    return _attachmentMap.front().second;
}

DreadStemAttachment* DreadTemplateProvider::GetAttachmentOrFirst(std::string_view itemId) {
    EnsureMaps();
    // A blank id can never be registered, so the search is skipped and the fallback is logged like
    // an unknown id.
    if (!IsBlank(itemId))
        for (const auto& [id, item] : _attachmentMap)
            if (id == itemId) return item;
    engine::Log::Error("There's no DreadStemAttachment prefab with the item ID: " + std::string(itemId));
    // Still throws when no attachment is registered at all.
    return GetFirstAttachment();
}

// Returns a new vector, so a Rebuild does not disturb a caller that is walking through it.
std::vector<DreadStemAttachment*> DreadTemplateProvider::GetAllAttachments() {
    EnsureMaps();
    std::vector<DreadStemAttachment*> all;
    all.reserve(_attachmentMap.size());
    for (const auto& entry : _attachmentMap) all.push_back(entry.second);
    return all;
}

}  // namespace Game
