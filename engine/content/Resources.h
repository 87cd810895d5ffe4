#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/content/JsonMapper.h"

namespace engine {

/// Base of authored data assets (chapters, scenarios, settings assets): a record with a name, loaded from a JSON
/// file of the content folder and shared by everyone who loads or references it.
class DataAsset {
public:
    virtual ~DataAsset() = default;
    /// The resource name it was loaded under ("Chapters/Barbershop"); empty for one made in code.
    const std::string& Name() const { return _name; }
    /// Renames the asset.
    void SetName(std::string name) { _name = std::move(name); }

private:
    std::string _name;
};

/// A data asset type: derives DataAsset and declares its fields.
template <class T>
concept DataAssetType = std::is_base_of_v<DataAsset, T> && Record<T> && std::is_default_constructible_v<T>;

/// One file found for a resource name.
struct ResourceFile {
    std::string name;            ///< the name asked for, without extension ("Textures/Logo")
    std::filesystem::path path;  ///< the file on disk
};

/// Loader of a type that is not a data asset (textures, meshes, templates); specialise it with
/// `static std::vector<std::string> Extensions()` and `static std::shared_ptr<T> Load(const ResourceFile&)`.
template <class T>
struct ResourceLoader;

/// Packaged resources read by name from the content folder. A data asset may refer to templates
/// ({"asset": "Prefabs/Name"}) through Ref<GameObject> fields; those belong to the running engine. Names are paths relative to the content root without
/// extension, with '/' between folders ("Prefabs/InitSceneContent", "GameChapters"). Loaded assets are cached by
/// type and name: loading twice gives the same object until ClearCache or a new root.
class Resources {
public:
    /// Sets the content root (the folder holding Scenes/, Prefabs/ ...); an empty path goes back to the default. Clears the cache.
    static void SetRoot(const std::filesystem::path& root);
    /// The content root: the one set, else DefaultRoot().
    static std::filesystem::path Root();
    /// $SALON_CONTENT_DIR when set, else the installed "../share/salon/content" beside the executable's folder, else
    /// the nearest "content" folder above the executable (a build tree), else "content" in the working folder.
    static std::filesystem::path DefaultRoot();
    /// Forgets every cached asset (they stay alive while someone holds them).
    static void ClearCache();

    /// The file of a name with one of the extensions (tried in order; an exact name with an extension also
    /// matches); nothing when the name is unsafe (absolute, "..") or no file exists. Logs nothing.
    static std::optional<ResourceFile> Find(std::string_view name, const std::vector<std::string>& extensions);
    /// True when a text resource of this name exists.
    static bool Exists(std::string_view name);
    /// True when a relative name stays inside the folder it is read from: not absolute, no "\\", no "." or ".."
    /// steps, no empty steps. Files that name other files (a model's buffers) follow the same rule.
    static bool IsSafeName(std::string_view name);
    /// Text of a resource (".json", ".txt", ".csv" or an exact file name); logs an error naming the name and the
    /// folder searched, and gives nothing, when it is missing.
    static std::optional<std::string> LoadText(std::string_view name);
    /// Raw bytes of a file resource with the exact name (extension included); logs an error when missing.
    static std::optional<std::vector<std::uint8_t>> LoadBytes(std::string_view name);
    /// Names (without extension) of the files under a folder with one of the extensions, recursively, sorted.
    static std::vector<std::string> List(std::string_view folder, const std::vector<std::string>& extensions);

    /// The asset of a name, from the cache or loaded now; null, with a logged error, when missing or unreadable.
    template <class T>
    static std::shared_ptr<T> Load(std::string_view name);
    /// Every asset of the type under a folder (recursively, sorted by name); files of other types are skipped.
    template <class T>
    static std::vector<std::shared_ptr<T>> LoadAll(std::string_view folder);

    /// Reads the JSON of a data-asset file into an existing asset; false with a logged error on bad JSON.
    /// Accepts the fields object itself or {"type": name, "fields": {...}}.
    template <DataAssetType T>
    static bool ReadDataAsset(const ResourceFile& file, T& asset);

private:
    static std::shared_ptr<void> Cached(std::type_index type, std::string_view name);
    static void Store(std::type_index type, std::string_view name, std::shared_ptr<void> asset);
    static void Forget(std::type_index type, std::string_view name);
    static void LogMissing(std::string_view name, const std::vector<std::string>& extensions);
    /// The "type" a data-asset file declares, or empty.
    static std::string DeclaredType(std::string_view name);
    /// Parses a data-asset file and returns its fields object; null on failure (already logged).
    static const Json* ParseDataAsset(const ResourceFile& file, Json& document, std::string_view typeName);
    static void LogWarnings(const std::vector<std::string>& warnings);
    /// Runs read with object references limited to templates ({"asset": name}), resolved after it.
    static void ReadResolvingTemplates(JsonReadContext& context, const std::function<void(JsonReadContext&)>& read);

    template <class T>
    static std::shared_ptr<T> LoadFile(const ResourceFile& file);
    template <class T>
    static std::vector<std::string> ExtensionsOf();
};

namespace detail {
/// Type name a data asset declares with `static constexpr std::string_view TypeName()`, else empty.
template <class T>
constexpr std::string_view DataAssetTypeName() {
    if constexpr (requires { T::TypeName(); })
        return T::TypeName();
    else
        return {};
}
}  // namespace detail

template <class T>
std::vector<std::string> Resources::ExtensionsOf() {
    if constexpr (DataAssetType<T>)
        return {".json"};
    else
        return ResourceLoader<T>::Extensions();
}

template <DataAssetType T>
bool Resources::ReadDataAsset(const ResourceFile& file, T& asset) {
    Json document;
    const Json* fields = ParseDataAsset(file, document, detail::DataAssetTypeName<T>());
    if (!fields) return false;
    JsonReadContext context;
    context.source = file.path.filename().string();
    context.warnUnknownKeys = true;
    ReadResolvingTemplates(context, [&](JsonReadContext& c) { ReadJsonValue(*fields, asset, c); });
    LogWarnings(context.warnings);
    return true;
}

template <class T>
std::shared_ptr<T> Resources::LoadFile(const ResourceFile& file) {
    if constexpr (DataAssetType<T>) {
        // Cached before its fields are read so that assets referring to each other resolve to one object.
        auto asset = std::make_shared<T>();
        asset->SetName(file.name);
        Store(typeid(T), file.name, asset);
        if (!ReadDataAsset(file, *asset)) {
            Forget(typeid(T), file.name);
            return nullptr;
        }
        return asset;
    } else {
        auto asset = ResourceLoader<T>::Load(file);
        constexpr bool cached = [] {
            if constexpr (requires { ResourceLoader<T>::kCached; })
                return ResourceLoader<T>::kCached;
            else
                return true;
        }();
        if (asset && cached) Store(typeid(T), file.name, asset);
        return asset;
    }
}

template <class T>
std::shared_ptr<T> Resources::Load(std::string_view name) {
    if (auto cached = Cached(typeid(T), name)) return std::static_pointer_cast<T>(cached);
    auto file = Find(name, ExtensionsOf<T>());
    if (!file) {
        LogMissing(name, ExtensionsOf<T>());
        return nullptr;
    }
    return LoadFile<T>(*file);
}

template <class T>
std::vector<std::shared_ptr<T>> Resources::LoadAll(std::string_view folder) {
    std::vector<std::shared_ptr<T>> assets;
    for (const auto& name : List(folder, ExtensionsOf<T>())) {
        if constexpr (DataAssetType<T>) {
            // A folder may hold assets of several types: skip files that declare another one, quietly.
            constexpr std::string_view typeName = detail::DataAssetTypeName<T>();
            if (!typeName.empty()) {
                const std::string declared = DeclaredType(name);
                if (!declared.empty() && declared != typeName) continue;
            }
        }
        if (auto asset = Load<T>(name)) assets.push_back(std::move(asset));
    }
    return assets;
}

/// A type Resources can load: a data asset or a type with a ResourceLoader.
template <class T>
concept LoadableResource = DataAssetType<T> || requires {
    ResourceLoader<T>::Extensions();
};

/// A field holding an asset (data asset, texture ...) refers to it by resource name; null or "" is no asset.
template <LoadableResource T>
struct JsonCodec<std::shared_ptr<T>> {
    static void Write(Json& out, const std::shared_ptr<T>& value, JsonWriteContext&) {
        if (value && !value->Name().empty())
            out = value->Name();
        else
            out = nullptr;
    }
    static void Read(const Json& in, std::shared_ptr<T>& value, JsonReadContext& context) {
        if (in.is_null() || (in.is_string() && in.get_ref<const std::string&>().empty())) {
            value = nullptr;
        } else if (in.is_string()) {
            auto asset = Resources::Load<T>(in.get_ref<const std::string&>());
            if (asset)
                value = std::move(asset);
            else
                context.Warn(std::string("missing asset \"") + in.get_ref<const std::string&>() +
                             "\"; keeping the current value");
        } else {
            context.WrongType("an asset name", in);
        }
    }
};

}  // namespace engine
