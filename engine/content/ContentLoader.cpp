#include "engine/content/ContentLoader.h"

#include <algorithm>
#include <map>
#include <unordered_map>

#include "engine/content/EventFields.h"
#include "engine/core/Behaviour.h"
#include "engine/core/ConstructionScope.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeName.h"
#include "engine/io/Files.h"
#include "engine/io/Log.h"

namespace engine {

namespace {

// Per-engine cache of built templates; they live in the engine's template scene.
struct TemplateCache {
    std::map<std::string, Ref<GameObject>, std::less<>> byName;
    std::vector<std::string> building;  // templates being built, outermost first: a template's includes run inside
};

std::string TemplateChain(const std::vector<std::string>& names, std::string_view last) {
    std::string chain;
    for (const auto& name : names) chain += name + ".json -> ";
    return chain + std::string(last) + ".json";
}

std::string PathOfNode(const std::string& parentPath, const std::string& name) {
    return parentPath.empty() ? name : parentPath + "/" + name;
}

std::string TypeNameOfComponent(const Component& component) {
    const ComponentType* type = ComponentRegistry::FindFor(component);
    return type ? type->Name() : std::string(typeid(component).name());
}

// ---- Loading from files -------------------------------------------------------------------------------------

struct NodeTransform {
    Vector3 position;
    Quaternion rotation;
    std::optional<Vector3> eulerAngles;
    Vector3 scale = Vector3::One();
    ENGINE_FIELDS(NodeTransform, position, rotation, eulerAngles, scale)
};

// References met while reading a file, resolved once every object of the file exists.
class FileReferences final : public ObjectReferenceHooks {
public:
    std::unordered_map<std::string, GameObject*> byPath;  // "Root/Child" as written in the file
    std::unordered_map<const GameObject*, std::string> pathOf;

    Json Write(const Object& target) override {
        const GameObject* object = dynamic_cast<const GameObject*>(&target);
        const Component* component = dynamic_cast<const Component*>(&target);
        if (component) object = component->GetGameObject();
        auto it = object ? pathOf.find(object) : pathOf.end();
        if (it == pathOf.end()) return nullptr;
        Json out = Json::object();
        out["path"] = it->second;
        if (component && !dynamic_cast<const Transform*>(component)) out["component"] = TypeNameOfComponent(*component);
        return out;
    }

    void Read(const Json& reference, std::function<bool(Object*)> assign, JsonReadContext& context) override {
        _pending.push_back(Pending{reference, std::move(assign), context.source, context.Path()});
    }

    void Defer(std::function<void()> work) override { _deferred.push_back(std::move(work)); }

    void ResolveAll() {
        // Resolving may load other templates, which run their own resolution; take the lists first.
        auto pending = std::move(_pending);
        auto deferred = std::move(_deferred);
        for (auto& p : pending) Resolve(p);
        for (auto& work : deferred) work();
    }

private:
    struct Pending {
        Json reference;
        std::function<bool(Object*)> assign;
        std::string source;
        std::string path;
    };

    void Warn(const Pending& p, const std::string& message) {
        Log::Warning((p.source.empty() ? std::string() : p.source + " ") + "at " + p.path + ": " + message);
    }

    void Resolve(Pending& p) {
        const Json& ref = p.reference;
        std::string path;
        std::string componentName;
        std::size_t componentIndex = 0;  // with "index": the n-th component of that type on the object
        if (ref.is_string()) {
            path = ref.get<std::string>();
        } else if (ref.is_object() && ref.contains("asset")) {
            const Json& asset = ref["asset"];
            if (!asset.is_string()) return Warn(p, "\"asset\" must be a resource name; reference left unset");
            GameObject* root = ContentLoader::LoadTemplate(asset.get<std::string>());
            if (!root) return Warn(p, "missing template \"" + asset.get<std::string>() + "\"; reference left unset");
            if (!p.assign(root)) Warn(p, "template \"" + asset.get<std::string>() + "\" is not of the field's type");
            return;
        } else if (ref.is_object() && ref.contains("path") && ref["path"].is_string()) {
            path = ref["path"].get<std::string>();
            if (auto c = ref.find("component"); c != ref.end() && c->is_string()) componentName = c->get<std::string>();
            if (auto i = ref.find("index"); i != ref.end() && i->is_number_unsigned())
                componentIndex = i->get<std::size_t>();
        } else {
            return Warn(p, "a reference is a path, {\"path\": ...} or {\"asset\": ...}; got " + ref.dump());
        }
        auto it = byPath.find(path);
        if (it == byPath.end()) return Warn(p, "no object at path \"" + path + "\" in this file; reference left unset");
        Object* target = it->second;
        if (!componentName.empty()) {
            const ComponentType* type = ComponentRegistry::Find(componentName);
            Component* found = nullptr;
            for (std::size_t i = 0; type && i < it->second->ComponentCount(); ++i) {
                Component* c = it->second->GetComponentAt(i);
                if (c && std::type_index(typeid(*c)) == type->Type() && componentIndex-- == 0) {
                    found = c;
                    break;
                }
            }
            if (!found)
                return Warn(p,
                            "object \"" + path + "\" has no component \"" + componentName + "\"; reference left unset");
            target = found;
        }
        if (!p.assign(target)) Warn(p, "object \"" + path + "\" has nothing of the field's type; reference left unset");
    }

    std::vector<Pending> _pending;
    std::vector<std::function<void()>> _deferred;
};

class FileBuilder {
public:
    explicit FileBuilder(std::string source) {
        _context.source = std::move(source);
        _context.warnUnknownKeys = true;
        _context.references = &_references;
    }
    FileBuilder(const FileBuilder&) = delete;
    FileBuilder& operator=(const FileBuilder&) = delete;

    FileReferences& References() { return _references; }
    JsonReadContext& Context() { return _context; }

    // Builds one object (and its subtree) as a root of scene, or under parent when one is given.
    GameObject* Build(const Json& node, Scene* scene, Transform* parent, const std::string& parentPath) {
        if (!node.is_object()) {
            _context.Warn("an object entry must be a JSON object, got " + std::string(detail::JsonTypeName(node)) +
                          "; skipped");
            return nullptr;
        }
        std::string name = "GameObject";
        if (auto it = node.find("name"); it != node.end()) {
            JsonReadContext::Scope scope(_context, "name");
            ReadJsonValue(*it, name, _context);
        }
        GameObject* object = nullptr;
        bool instance = false;
        if (auto it = node.find("template"); it != node.end()) {
            JsonReadContext::Scope scope(_context, "template");
            object = Instantiate(*it, scene, parent, node.contains("name") ? &name : nullptr);
            instance = object != nullptr;
            if (instance) name = object->Name();
        }
        if (!object) object = parent ? GameObject::Create(name, parent) : GameObject::CreateIn(*scene, name);
        const std::string path = PathOfNode(parentPath, name);
        Register(*object, path);

        for (const auto& [key, value] : node.items()) {
            JsonReadContext::Scope scope(_context, key);
            if (key == "name" || key == "children" || key == "components" || key == "template") {
                continue;
            } else if (key == "active") {
                bool active = true;
                ReadJsonValue(value, active, _context);
                if (!active) object->SetActive(false);
            } else if (key == "layer") {
                int layer = 0;
                ReadJsonValue(value, layer, _context);
                if (layer < 0 || layer > 31)
                    _context.Warn("layer must be 0..31; keeping 0");
                else
                    object->SetLayer(layer);
            } else if (key == "tag") {
                std::string tag = object->Tag();
                ReadJsonValue(value, tag, _context);
                object->SetTag(std::move(tag));
            } else if (key == "transform") {
                // Starts from the current pose, so an instance of a template keeps what the file does not set.
                Transform* t = object->GetTransform();
                NodeTransform pose;
                pose.position = t->LocalPosition();
                pose.rotation = t->LocalRotation();
                pose.scale = t->LocalScale();
                ReadJsonValue(value, pose, _context);
                t->SetLocalPosition(pose.position);
                t->SetLocalRotation(pose.eulerAngles ? Quaternion::Euler(*pose.eulerAngles) : pose.rotation);
                t->SetLocalScale(pose.scale);
            } else {
                _context.Warn("unknown key \"" + key + "\" ignored");
            }
        }
        if (auto it = node.find("components"); it != node.end()) {
            JsonReadContext::Scope scope(_context, "components");
            if (!it->is_array()) {
                _context.WrongType("an array", *it);
            } else {
                for (std::size_t i = 0; i < it->size(); ++i) {
                    JsonReadContext::Scope item(_context, i);
                    AddComponent((*it)[i], *object, instance);
                }
            }
        }
        if (auto it = node.find("children"); it != node.end()) {
            JsonReadContext::Scope scope(_context, "children");
            if (!it->is_array()) {
                _context.WrongType("an array", *it);
            } else if (_depth >= ContentLoader::MaxObjectDepth) {
                _context.Warn("children nested deeper than " + std::to_string(ContentLoader::MaxObjectDepth) +
                              " levels; skipped");
            } else {
                ++_depth;
                for (std::size_t i = 0; i < it->size(); ++i) {
                    JsonReadContext::Scope item(_context, i);
                    Build((*it)[i], nullptr, object->GetTransform(), path);
                }
                --_depth;
            }
        }
        return object;
    }

    // Hands the collected warnings to the log; every one already names the file and JSON path.
    void FlushWarnings() {
        for (const auto& warning : _context.warnings) Log::Warning(warning);
        _context.warnings.clear();
    }

private:
    // Paths of an object and, for a template instance, of the subtree it brought along.
    void Register(GameObject& object, const std::string& path) {
        _references.byPath.emplace(path, &object);  // the first of equal names wins, as with path look-ups
        _references.pathOf.emplace(&object, path);
        for (GameObject* child : detail::ChildrenOf(&object)) Register(*child, PathOfNode(path, child->Name()));
    }

    // A node {"template": name, ...} is a copy of that template with the node's keys applied over it.
    GameObject* Instantiate(const Json& templateName, Scene* scene, Transform* parent, const std::string* name) {
        if (!templateName.is_string()) {
            _context.WrongType("a template name", templateName);
            return nullptr;
        }
        if (!parent && scene == SceneManager::TemplateScene()) {
            _context.Warn("the root of a template cannot be an instance of another template; built as a plain object");
            return nullptr;
        }
        GameObject* source = ContentLoader::LoadTemplate(templateName.get_ref<const std::string&>());
        if (!source) {
            _context.Warn("missing template \"" + templateName.get<std::string>() + "\"; built as a plain object");
            return nullptr;
        }
        // Without a parent the copy goes to the scene being built, the target of creation while it builds.
        GameObject* copy = ContentLoader::Clone(*source, parent);
        copy->SetName(name ? *name : source->Name());
        return copy;
    }

    void AddComponent(const Json& entry, GameObject& object, bool overrideExisting) {
        if (!entry.is_object())
            return _context.Warn("a component entry must be a JSON object, got " +
                                 std::string(detail::JsonTypeName(entry)) + "; skipped");
        auto typeIt = entry.find("type");
        if (typeIt == entry.end() || !typeIt->is_string()) return _context.Warn("a component needs a \"type\" name");
        const std::string& typeName = typeIt->get_ref<const std::string&>();
        const ComponentType* type = ComponentRegistry::Find(typeName);
        if (!type) return _context.Warn("unknown component type \"" + typeName + "\"; component skipped");
        Component* component = nullptr;
        // On a template instance an entry of a type the template already has changes that component.
        for (std::size_t i = 0; overrideExisting && !component && i < object.ComponentCount(); ++i) {
            Component* existing = object.GetComponentAt(i);
            if (existing && std::type_index(typeid(*existing)) == type->Type()) component = existing;
        }
        if (!component) component = type->AddTo(object);
        for (const auto& [key, value] : entry.items()) {
            JsonReadContext::Scope scope(_context, key);
            if (key == "type") continue;
            if (key == "fields") {
                type->ReadFields(*component, value, _context);
            } else if (key == "enabled") {
                bool enabled = true;
                ReadJsonValue(value, enabled, _context);
                if (auto* behaviour = dynamic_cast<Behaviour*>(component)) behaviour->SetEnabled(enabled);
            } else {
                _context.Warn("unknown key \"" + key + "\" ignored");
            }
        }
    }

    JsonReadContext _context;
    FileReferences _references;
    std::size_t _depth = 0;  // children levels above the object being built
};

bool ReadJsonFile(const ResourceFile& file, Json& document, std::string& error) {
    std::string readError;
    auto text = Files::ReadAllText(file.path, &readError);
    if (!text) {
        error = "cannot read " + file.path.string() + ": " + readError;
        return false;
    }
    if (!TryParseJson(*text, document, error)) {
        error = file.path.filename().string() + ": " + error;
        return false;
    }
    return true;
}

// ---- Copies -------------------------------------------------------------------------------------------------

// References while copying: objects of the original tree map to their copies, everything else stays.
class CopyReferences final : public ObjectReferenceHooks {
public:
    std::unordered_map<const Object*, Object*> copies;  // original game object or component -> its copy
    std::vector<Object*> outside;                       // referenced objects outside the tree, by index

    Json Write(const Object& target) override {
        if (copies.contains(&target)) return Json{{"copy", reinterpret_cast<std::uintptr_t>(&target)}};
        outside.push_back(const_cast<Object*>(&target));
        return Json{{"outside", outside.size() - 1}};
    }
    void Read(const Json& reference, std::function<bool(Object*)> assign, JsonReadContext&) override {
        if (auto it = reference.find("copy"); it != reference.end()) {
            auto copy = copies.find(reinterpret_cast<const Object*>(it->get<std::uintptr_t>()));
            assign(copy == copies.end() ? nullptr : copy->second);
        } else if (auto out = reference.find("outside"); out != reference.end()) {
            assign(outside.at(out->get<std::size_t>()));
        }
    }
    void Defer(std::function<void()> work) override { _deferred.push_back(std::move(work)); }
    void RunDeferred() {
        for (auto& work : _deferred) work();
        _deferred.clear();
    }

private:
    std::vector<std::function<void()>> _deferred;
};

struct CopyPair {
    const GameObject* original;
    GameObject* copy;
};

void CopyObjects(const GameObject& original, GameObject& copy, CopyReferences& references,
                 std::vector<CopyPair>& pairs) {
    copy.SetLayer(original.Layer());
    copy.SetTag(original.Tag());
    Transform* from = original.GetTransform();
    Transform* to = copy.GetTransform();
    to->SetLocalPosition(from->LocalPosition());
    to->SetLocalRotation(from->LocalRotation());
    to->SetLocalScale(from->LocalScale());
    references.copies[&original] = &copy;
    references.copies[from] = to;
    pairs.push_back({&original, &copy});
    for (std::size_t i = 0; i < original.ComponentCount(); ++i) {
        const Component* component = original.GetComponentAt(i);
        if (!component || component->IsDestroyed() || dynamic_cast<const Transform*>(component)) continue;
        const ComponentType* type = ComponentRegistry::FindFor(*component);
        if (!type) {
            Log::Warning("Instantiate: a component of unregistered type " + TypeName(typeid(*component)) + " on \"" +
                                 original.Name() + "\" is not copied; register it with ComponentRegistry",
                         &original);
            continue;
        }
        Component* added = type->AddTo(copy);
        if (auto* behaviour = dynamic_cast<const Behaviour*>(component))
            static_cast<Behaviour*>(added)->SetEnabled(behaviour->Enabled());
        references.copies[component] = added;
    }
    for (GameObject* child : detail::ChildrenOf(&original)) {
        GameObject* childCopy = GameObject::Create(child->Name(), to);
        if (!child->ActiveSelf()) childCopy->SetActive(false);
        CopyObjects(*child, *childCopy, references, pairs);
    }
}

// ---- Authored listeners -------------------------------------------------------------------------------------

bool ToMethodArgument(const std::any& value, MethodArgument& out) {
    if (!value.has_value()) return out = std::monostate{}, true;
    if (auto* v = std::any_cast<bool>(&value)) return out = *v, true;
    if (auto* v = std::any_cast<int>(&value)) return out = *v, true;
    if (auto* v = std::any_cast<float>(&value)) return out = *v, true;
    if (auto* v = std::any_cast<double>(&value)) return out = static_cast<float>(*v), true;
    if (auto* v = std::any_cast<std::string>(&value)) return out = *v, true;
    if (auto* v = std::any_cast<const char*>(&value)) return out = std::string(*v ? *v : ""), true;
    if (auto* v = std::any_cast<std::string_view>(&value)) return out = std::string(*v), true;
    if (auto* v = std::any_cast<Object*>(&value)) return out = *v, true;
    if (auto* v = std::any_cast<Vector2>(&value)) return out = *v, true;
    if (auto* v = std::any_cast<GameObject*>(&value)) return out = static_cast<Object*>(*v), true;
    if (auto* v = std::any_cast<Component*>(&value)) return out = static_cast<Object*>(*v), true;
    if (auto* v = std::any_cast<Ref<Object>>(&value)) return out = v->Get(), true;
    if (auto* v = std::any_cast<Ref<GameObject>>(&value)) return out = static_cast<Object*>(v->Get()), true;
    return false;
}

}  // namespace

// ---- Installation -------------------------------------------------------------------------------------------

std::vector<std::string> ContentLoader::ReadBuildList() {
    std::vector<std::string> names;
    auto file = Resources::Find("Scenes/BuildSettings", {".json"});
    if (!file) {
        Log::Warning("No build list at " + (Resources::Root() / "Scenes/BuildSettings.json").string() +
                     "; scenes load by name only");
        return names;
    }
    Json document;
    std::string error;
    if (!ReadJsonFile(*file, document, error) || !document.is_object() || !document.contains("scenes") ||
        !document["scenes"].is_array()) {
        Log::Warning("Build list " + file->path.string() + " is not {\"scenes\": [names]}" +
                     (error.empty() ? "" : ": " + error));
        return names;
    }
    for (const auto& entry : document["scenes"]) {
        if (entry.is_string())
            names.push_back(entry.get<std::string>());
        else
            Log::Warning("Build list " + file->path.string() + ": scene names are strings; got " + entry.dump());
    }
    return names;
}

void ContentLoader::Install() {
    // Cached data assets may hold templates of an engine that has ended; start this one afresh.
    Resources::ClearCache();
    SceneManager::SetSceneBuilder(&ContentLoader::BuildScene);
    SceneManager::SetBuildScenes(ReadBuildList());
    SerializedEventBase::SetMethodInvoker(&ContentLoader::InvokeMethod);
    detail::SetInstantiateHook(&ContentLoader::Clone);
}

void ContentLoader::Uninstall() {
    SceneManager::SetSceneBuilder(nullptr);
    SerializedEventBase::SetMethodInvoker(nullptr);
    detail::SetInstantiateHook(nullptr);
}

bool ContentLoader::BuildScene(Scene& scene, const std::string& name, std::string& error) {
    const std::string resource = "Scenes/" + name;
    auto file = Resources::Find(resource, {".json"});
    if (!file) {
        error = "scene \"" + name + "\" not found: no " + (Resources::Root() / (resource + ".json")).string();
        return false;
    }
    Json document;
    if (!ReadJsonFile(*file, document, error)) return false;
    if (!document.is_object() || !document.contains("objects") || !document["objects"].is_array()) {
        error = file->path.filename().string() + " is not a scene: it needs {\"objects\": [...]}";
        return false;
    }
    FileBuilder builder("Scenes/" + file->path.filename().string());
    for (const auto& [key, value] : document.items()) {
        if (key != "name" && key != "objects") {
            JsonReadContext::Scope scope(builder.Context(), key);
            builder.Context().Warn("unknown key \"" + key + "\" ignored");
        }
    }
    {
        JsonReadContext::Scope scope(builder.Context(), "objects");
        const Json& objects = document["objects"];
        for (std::size_t i = 0; i < objects.size(); ++i) {
            JsonReadContext::Scope item(builder.Context(), i);
            builder.Build(objects[i], &scene, nullptr, "");
        }
    }
    builder.FlushWarnings();
    builder.References().ResolveAll();
    return true;
}

GameObject* ContentLoader::LoadTemplate(std::string_view name) {
    Engine* engine = Engine::Current();
    if (!engine) {
        Log::Error("Template \"" + std::string(name) + "\" needs a running engine");
        return nullptr;
    }
    auto& cache = engine->Service<TemplateCache>();
    if (auto it = cache.byName.find(name); it != cache.byName.end()) {
        if (GameObject* cached = it->second.Get()) return cached;
        cache.byName.erase(it);
    }
    // A template that includes itself would build forever; the cache only holds it once it is built.
    if (std::find(cache.building.begin(), cache.building.end(), name) != cache.building.end()) {
        Log::Error("Template \"" + std::string(name) + "\" includes itself: " + TemplateChain(cache.building, name));
        return nullptr;
    }
    if (cache.building.size() >= MaxTemplateNesting) {
        Log::Error("Template \"" + std::string(name) + "\" is nested deeper than " +
                   std::to_string(MaxTemplateNesting) + " templates: " + TemplateChain(cache.building, name));
        return nullptr;
    }
    auto file = Resources::Find(name, {".json"});
    if (!file) {
        Log::Error("Template \"" + std::string(name) + "\" not found: no " +
                   (Resources::Root() / (std::string(name) + ".json")).string());
        return nullptr;
    }
    Json document;
    std::string error;
    if (!ReadJsonFile(*file, document, error)) {
        Log::Error("Template \"" + std::string(name) + "\": " + error);
        return nullptr;
    }
    FileBuilder builder(std::string(name) + ".json");
    GameObject* root = nullptr;
    {
        ConstructionScope construction;
        cache.building.emplace_back(name);
        try {
            root = builder.Build(document, SceneManager::TemplateScene(), nullptr, "");
        } catch (...) {
            cache.building.pop_back();
            throw;
        }
        cache.building.pop_back();
        builder.FlushWarnings();
        if (!root) {
            Log::Error("Template \"" + std::string(name) + "\" must hold one object");
            return nullptr;
        }
        // Cached before references resolve, so a template that refers to itself gets itself.
        cache.byName.insert_or_assign(std::string(name), Ref<GameObject>(root));
        builder.References().ResolveAll();
    }
    return root;
}

GameObject* ContentLoader::Clone(const GameObject& original, Transform* parent) {
    CopyReferences references;
    std::vector<CopyPair> pairs;
    GameObject* root = nullptr;
    {
        ConstructionScope construction;
        root = GameObject::Create(original.Name() + "(Clone)", parent);
        if (!original.ActiveSelf()) root->SetActive(false);
        // Every object and component first, so references anywhere in the tree find their copies.
        CopyObjects(original, *root, references, pairs);
        JsonWriteContext write;
        write.references = &references;
        JsonReadContext read;
        read.source = "Instantiate(" + original.Name() + ")";
        read.references = &references;
        for (const auto& [from, to] : pairs) {
            for (std::size_t i = 0; i < from->ComponentCount(); ++i) {
                const Component* component = from->GetComponentAt(i);
                auto copy = references.copies.find(component);
                if (copy == references.copies.end() || dynamic_cast<const Transform*>(component)) continue;
                const ComponentType* type = ComponentRegistry::FindFor(*component);
                Json fields;
                type->WriteFields(*component, fields, write);
                type->ReadFields(*static_cast<Component*>(copy->second), fields, read);
            }
        }
        references.RunDeferred();
        for (const auto& warning : read.warnings) Log::Warning(warning);
    }
    return root;
}

bool ContentLoader::InvokeMethod(Object& target, const std::string& method, const std::vector<std::any>& arguments,
                                 std::string& error) {
    // An argument of a type content cannot name only matters to a method that takes arguments: a listener of a
    // method without parameters is called without the event's arguments.
    std::vector<MethodArgument> converted(arguments.size());
    std::size_t unnamed = arguments.size();
    for (std::size_t i = 0; i < arguments.size(); ++i)
        if (!ToMethodArgument(arguments[i], converted[i]) && unnamed == arguments.size()) unnamed = i;
    auto unnamedArgument = [&] {
        error = "argument " + std::to_string(unnamed + 1) + " of " + method +
                " has a type that cannot be passed by name (" + arguments[unnamed].type().name() + ")";
        return false;
    };
    Component* component = dynamic_cast<Component*>(&target);
    if (auto* object = dynamic_cast<GameObject*>(&target)) {
        if (method == "SetActive" && converted.size() == 1 && unnamed == arguments.size() &&
            std::holds_alternative<bool>(converted[0])) {
            object->SetActive(std::get<bool>(converted[0]));
            return true;
        }
        for (std::size_t i = 0; i < object->ComponentCount() && !component; ++i) {
            Component* c = object->GetComponentAt(i);
            const ComponentType* type = c ? ComponentRegistry::FindFor(*c) : nullptr;
            if (type && type->FindMethod(method)) component = c;
        }
        if (!component) {
            error = "\"" + object->Name() + "\" has no component with a callable method \"" + method + "\"";
            return false;
        }
    }
    if (!component) {
        error = "\"" + method + "\" can only be called on a game object or a component";
        return false;
    }
    const ComponentType* type = ComponentRegistry::FindFor(*component);
    const ComponentMethod* info = type ? type->FindMethod(method) : nullptr;
    if (!info) {
        error = (type ? type->Name() : std::string("the component")) + " has no callable method \"" + method + "\"";
        return false;
    }
    if (info->arity > 0 && unnamed < arguments.size()) return unnamedArgument();
    // Overloads share the name: the first whose argument fits is called.
    for (const ComponentMethod& candidate : type->Methods())
        if (candidate.name == method && candidate.invoke(*component, converted)) return true;
    error = type->Name() + "." + method + " takes " + std::to_string(info->arity) +
            " argument(s); the ones given do not fit";
    return false;
}

// ---- Serialized events --------------------------------------------------------------------------------------

namespace detail {

Json PersistentArgumentToJson(const PersistentArgument& argument, JsonWriteContext& context) {
    return std::visit(
            [&](const auto& value) -> Json {
                using V = std::decay_t<decltype(value)>;
                if constexpr (std::is_same_v<V, std::monostate>) {
                    return nullptr;
                } else if constexpr (std::is_same_v<V, Ref<Object>>) {
                    Object* target = value.Get();
                    Json reference = target && context.references ? context.references->Write(*target) : Json();
                    return Json{{"object", std::move(reference)}};
                } else if constexpr (std::is_same_v<V, float>) {
                    return FloatToJson(value);
                } else {
                    return Json(value);
                }
            },
            argument);
}

void WritePersistentListeners(Json& out, const SerializedEventBase& event, JsonWriteContext& context) {
    out = Json::array();
    for (std::size_t i = 0; i < event.PersistentListenerCount(); ++i) {
        const PersistentListener& listener = event.GetPersistentListener(i);
        Json entry = Json::object();
        Object* target = listener.target.Get();
        entry["target"] = target && context.references ? context.references->Write(*target) : Json();
        entry["method"] = listener.method;
        if (!std::holds_alternative<std::monostate>(listener.argument))
            entry["argument"] = PersistentArgumentToJson(listener.argument, context);
        entry["enabled"] = listener.enabled;
        out.push_back(std::move(entry));
    }
}

void ReadPersistentListeners(const Json& in, SerializedEventBase& event, JsonReadContext& context) {
    if (!in.is_array()) return context.WrongType("an array of listeners", in);
    // Listeners are complete only once their targets resolve, so the event receives them at the end of the load.
    auto listeners = std::make_shared<std::vector<PersistentListener>>();
    listeners->reserve(in.size());
    for (std::size_t i = 0; i < in.size(); ++i) {
        JsonReadContext::Scope item(context, i);
        const Json& entry = in[i];
        if (!entry.is_object()) {
            context.WrongType("a listener object", entry);
            continue;
        }
        // In place, so a reference resolved at once (as in copies) already finds its listener.
        const std::size_t index = listeners->size();
        PersistentListener& listener = listeners->emplace_back();
        for (const auto& [key, value] : entry.items()) {
            JsonReadContext::Scope scope(context, key);
            if (key == "method") {
                ReadJsonValue(value, listener.method, context);
            } else if (key == "enabled") {
                ReadJsonValue(value, listener.enabled, context);
            } else if (key == "target") {
                if (value.is_null()) continue;
                if (!context.references) {
                    context.Warn("listener targets are only resolved when loading content; left unset");
                    continue;
                }
                context.references->Read(
                        value,
                        [listeners, index](Object* object) {
                            (*listeners)[index].target = object;
                            return true;
                        },
                        context);
            } else if (key == "argument") {
                if (value.is_boolean()) {
                    listener.argument = value.get<bool>();
                } else if (value.is_number_integer()) {
                    int number = 0;
                    ReadJsonValue(value, number, context);
                    listener.argument = number;
                } else if (value.is_number()) {
                    listener.argument = value.get<float>();
                } else if (value.is_string()) {
                    listener.argument = value.get<std::string>();
                } else if (value.is_object() && value.contains("object")) {
                    listener.argument = Ref<Object>();
                    if (context.references && !value["object"].is_null()) {
                        context.references->Read(
                                value["object"],
                                [listeners, index](Object* object) {
                                    (*listeners)[index].argument = Ref<Object>(object);
                                    return true;
                                },
                                context);
                    }
                } else if (!value.is_null()) {
                    context.WrongType("a bool, number, string or {\"object\": reference}", value);
                }
            } else {
                context.Warn("unknown key \"" + key + "\" ignored");
            }
        }
        if (listener.method.empty()) context.Warn("a listener needs a \"method\"; kept, but it will not call anything");
    }
    SerializedEventBase* target = &event;
    auto commit = [listeners, target] {
        target->ClearPersistentListeners();
        for (auto& listener : *listeners) target->AddPersistentListener(std::move(listener));
    };
    if (context.references)
        context.references->Defer(commit);
    else
        commit();
}

}  // namespace detail

}  // namespace engine
