/*
 * Finds packaged files by name under one content root, reads them as text, bytes or parsed JSON,
 * and holds the cache of loaded assets. A name is checked, joined to the root and tried with its
 * extensions; the loading templates in the header then use the cache and parsing helpers here.
 * Root and cache are shared by the whole process behind one mutex, which is held for the lookup or
 * change and not while files are read. References from data assets to templates are collected
 * during reading and resolved afterwards.
 */
#include "engine/content/Resources.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <mutex>

#include "engine/content/ContentLoader.h"
#include "engine/content/ObjectReferences.h"
#include "engine/io/Files.h"
#include "engine/io/Log.h"

namespace engine {

namespace {

struct State {
    // Guards root and cache. It isn't recursive, so code holding it must not call Root, Cached,
    // Store or another function that locks it.
    std::mutex mutex;
    std::optional<std::filesystem::path> root;
    // The type is part of the key, so one name can hold assets of two types, and the cast back
    // from void in Load is valid. A shared_ptr<void> still destroys the object as the type it was
    // made from.
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>, std::less<>> cache;
};

State& GetState() {
    static State state;
    return state;
}

// A Scenes subfolder is the mark of a content folder. With the error_code form, a path that is
// missing or can't be read counts as no instead of throwing.
bool IsContentFolder(const std::filesystem::path& folder) {
    std::error_code ec;
    return std::filesystem::is_directory(folder / "Scenes", ec);
}

std::string JoinExtensions(const std::vector<std::string>& extensions) {
    std::string text;
    for (const auto& extension : extensions) {
        if (!text.empty()) text += ", ";
        text += extension;
    }
    return text;
}

// The order matters, as Find takes the first file that exists: with Notes.json and Notes.txt both
// present, "Notes" gives the JSON file.
const std::vector<std::string>& TextExtensions() {
    static const std::vector<std::string> extensions{".json", ".txt", ".csv"};
    return extensions;
}

}  // namespace

// A name may not leave the content folder: no absolute paths, no "..", no empty steps.
bool Resources::IsSafeName(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos) return false;
    std::size_t start = 0;
    // The <= lets a trailing slash produce a last, empty step: for "a/" start becomes 2, equal to
    // the size, and the step is refused. For "a" start also becomes 2, but the size is 1 and the
    // loop ends.
    while (start <= name.size()) {
        const std::size_t end = std::min(name.find('/', start), name.size());
        const std::string_view step = name.substr(start, end - start);
        if (step.empty() || step == "." || step == "..") return false;
        start = end + 1;
    }
    return true;
}

void Resources::SetRoot(const std::filesystem::path& root) {
    auto& state = GetState();
    std::lock_guard lock(state.mutex);
    if (root.empty())
        state.root.reset();
    else
        state.root = root;
    // Cached names belong to the old root; without this a later Load could return an asset from
    // the previous folder.
    state.cache.clear();
}

std::filesystem::path Resources::Root() {
    {
        auto& state = GetState();
        std::lock_guard lock(state.mutex);
        if (state.root) return *state.root;
    }
    return DefaultRoot();
}

std::filesystem::path Resources::DefaultRoot() {
    if (const char* fromEnvironment = std::getenv("SALON_CONTENT_DIR"); fromEnvironment && *fromEnvironment)
        return fromEnvironment;
    std::error_code ec;
    const auto executable = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        // Installed: <prefix>/bin/salon with its content in <prefix>/share/salon/content.
        const auto installed = executable.parent_path().parent_path() / "share" / "salon" / "content";
        if (IsContentFolder(installed)) return installed;
        // Built: executables sit below the source tree (build/<preset>/salon), so the nearest content folder above wins.
        for (auto folder = executable.parent_path(); !folder.empty(); folder = folder.parent_path()) {
            if (IsContentFolder(folder / "content")) return folder / "content";
            // The parent of a root path is that root itself, so without this break the walk
            // upwards would never end.
            if (folder == folder.root_path()) break;
        }
    }
    return std::filesystem::current_path(ec) / "content";
}

void Resources::ClearCache() {
    auto& state = GetState();
    std::lock_guard lock(state.mutex);
    state.cache.clear();
}

std::optional<ResourceFile> Resources::Find(std::string_view name, const std::vector<std::string>& extensions) {
    if (!IsSafeName(name)) return std::nullopt;
    const auto root = Root();
    const std::filesystem::path exact = root / std::filesystem::path(std::string(name));
    std::error_code ec;
    // An exact file wins over added extensions. The extension is cut from the returned name, so
    // "Textures/Logo.png" comes back as "Textures/Logo".
    if (exact.has_extension() && std::filesystem::is_regular_file(exact, ec)) {
        return ResourceFile{std::string(name.substr(0, name.size() - exact.extension().string().size())), exact};
    }
    for (const auto& extension : extensions) {
        // Appends instead of replacing, so a name with a dot such as "v1.2" becomes "v1.2.json"
        // and not "v1.json".
        auto candidate = exact;
        candidate += extension;
        if (std::filesystem::is_regular_file(candidate, ec)) return ResourceFile{std::string(name), candidate};
    }
    return std::nullopt;
}

bool Resources::Exists(std::string_view name) { return Find(name, TextExtensions()).has_value(); }

std::optional<std::string> Resources::LoadText(std::string_view name) {
    auto file = Find(name, TextExtensions());
    if (!file) {
        LogMissing(name, TextExtensions());
        return std::nullopt;
    }
    std::string error;
    auto text = Files::ReadAllText(file->path, &error);
    if (!text) Log::Error("Resource \"" + std::string(name) + "\" could not be read: " + error);
    return text;
}

std::optional<std::vector<std::uint8_t>> Resources::LoadBytes(std::string_view name) {
    auto file = Find(name, {});
    if (!file) {
        LogMissing(name, {});
        return std::nullopt;
    }
    std::string error;
    auto bytes = Files::ReadAllBytes(file->path, &error);
    if (!bytes) Log::Error("Resource \"" + std::string(name) + "\" could not be read: " + error);
    return bytes;
}

std::vector<std::string> Resources::List(std::string_view folder, const std::vector<std::string>& extensions) {
    std::vector<std::string> names;
    if (!folder.empty() && !IsSafeName(folder)) return names;
    const auto root = Root();
    const auto base = folder.empty() ? root : root / std::filesystem::path(std::string(folder));
    std::error_code ec;
    if (!std::filesystem::is_directory(base, ec)) return names;
    // The error_code forms end the walk without throwing when a folder can't be read, and the
    // names found up to then are returned.
    for (auto it = std::filesystem::recursive_directory_iterator(base, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        const auto extension = it->path().extension().string();
        if (std::find(extensions.begin(), extensions.end(), extension) == extensions.end()) continue;
        // Relative to the root and not to the folder asked for, so LoadAll can pass the names
        // straight to Load.
        auto relative = it->path().lexically_relative(root);
        relative.replace_extension();
        names.push_back(relative.generic_string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::shared_ptr<void> Resources::Cached(std::type_index type, std::string_view name) {
    auto& state = GetState();
    std::lock_guard lock(state.mutex);
    auto it = state.cache.find(std::pair(type, std::string(name)));
    return it == state.cache.end() ? nullptr : it->second;
}

// Data assets are stored before their fields are read, so assets that refer to each other find the
// entry instead of loading one another without end. An existing entry is replaced, while its
// holders keep the old object.
void Resources::Store(std::type_index type, std::string_view name, std::shared_ptr<void> asset) {
    auto& state = GetState();
    std::lock_guard lock(state.mutex);
    state.cache.insert_or_assign(std::pair(type, std::string(name)), std::move(asset));
}

// Takes back the early Store when a data asset can't be read, so the next Load tries the file
// again instead of returning an object without its fields.
void Resources::Forget(std::type_index type, std::string_view name) {
    auto& state = GetState();
    std::lock_guard lock(state.mutex);
    state.cache.erase(std::pair(type, std::string(name)));
}

void Resources::LogMissing(std::string_view name, const std::vector<std::string>& extensions) {
    std::string message = "Resource \"" + std::string(name) + "\" not found";
    if (!IsSafeName(name)) {
        message += ": a resource name is a relative path inside the content folder, without \"..\"";
    } else {
        message += " in " + Root().string();
        if (!extensions.empty()) message += " (looked for " + JoinExtensions(extensions) + ")";
    }
    Log::Error(message);
}

// Failures give an empty result and log nothing. LoadAll skips a file only when it declares a
// different type, so a broken file goes on to Load, which reports the error.
std::string Resources::DeclaredType(std::string_view name) {
    auto file = Find(name, {".json"});
    if (!file) return {};
    auto text = Files::ReadAllText(file->path);
    Json document;
    std::string error;
    if (!text || !TryParseJson(*text, document, error) || !document.is_object()) return {};
    auto it = document.find("type");
    return it != document.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// The result points into document, so the caller must keep document alive and unchanged while it
// reads the fields.
const Json* Resources::ParseDataAsset(const ResourceFile& file, Json& document, std::string_view typeName) {
    std::string error;
    auto text = Files::ReadAllText(file.path, &error);
    if (!text) {
        Log::Error("Resource \"" + file.name + "\" could not be read: " + error);
        return nullptr;
    }
    if (!TryParseJson(*text, document, error)) {
        Log::Error("Resource \"" + file.name + "\" (" + file.path.string() + "): " + error);
        return nullptr;
    }
    if (!document.is_object()) {
        Log::Error("Resource \"" + file.name + "\" must hold a JSON object");
        return nullptr;
    }
    auto type = document.find("type");
    auto fields = document.find("fields");
    // Both keys are needed for the wrapped form. A record that has a field called type but none
    // called fields is taken as the plain form.
    if (type == document.end() || fields == document.end()) return &document;
    if (!typeName.empty() && type->is_string() && type->get_ref<const std::string&>() != typeName) {
        Log::Error("Resource \"" + file.name + "\" is a " + type->dump() + ", not a \"" + std::string(typeName) + "\"");
        return nullptr;
    }
    return &*fields;
}

namespace {

// A data asset is no object tree: the only objects it can name are templates.
class TemplateReferences final : public ObjectReferenceHooks {
public:
    Json Write(const Object&) override { return nullptr; }
    void Read(const Json& reference, std::function<bool(Object*)> assign, JsonReadContext& context) override {
        auto asset = reference.is_object() ? reference.find("asset") : reference.end();
        if (!reference.is_object() || asset == reference.end() || !asset->is_string()) {
            context.Warn("a data asset can only refer to templates, as {\"asset\": name}; reference left unset");
            return;
        }
        // The path is taken now, because it describes the place being read and will have moved on
        // by the time the reference is resolved.
        _pending.push_back({asset->get<std::string>(), std::move(assign), context.source + " at " + context.Path()});
    }
    void Defer(std::function<void()> work) override { _deferred.push_back(std::move(work)); }
    void ResolveAll() {
        for (auto& p : _pending) {
            GameObject* root = ContentLoader::LoadTemplate(p.name);
            if (!root)
                Log::Warning(p.where + ": missing template \"" + p.name + "\"; reference left unset");
            else if (!p.assign(root))
                Log::Warning(p.where + ": template \"" + p.name +
                             "\" is not of the field's type; reference left unset");
        }
        // Runs after the loop over the references, because deferred work counts on them being
        // resolved.
        for (auto& work : _deferred) work();
    }

private:
    struct Pending {
        std::string name;
        std::function<bool(Object*)> assign;
        std::string where;
    };
    std::vector<Pending> _pending;
    std::vector<std::function<void()>> _deferred;
};

}  // namespace

void Resources::ReadResolvingTemplates(JsonReadContext& context, const std::function<void(JsonReadContext&)>& read) {
    TemplateReferences references;
    context.references = &references;
    read(context);
    context.references = nullptr;
    // Resolving waits until read has returned, when containers have their final size and the field
    // addresses held by the assign callbacks no longer move. The asset being filled must still be
    // alive at this point.
    references.ResolveAll();
}

void Resources::LogWarnings(const std::vector<std::string>& warnings) {
    for (const auto& warning : warnings) Log::Warning(warning);
}

}  // namespace engine
