#pragma once

#include <any>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/ComponentRegistry.h"
#include "engine/content/Resources.h"

namespace engine {

class Scene;

/// Builds scenes and templates from the content folder and copies object trees for Instantiate, through the
/// component registry. File format of an object: {"name", "active", "layer", "tag", "transform": {"position",
/// "rotation" | "eulerAngles", "scale"}, "components": [{"type", "enabled", "fields"}], "children": [...]}; a scene
/// file is {"name", "objects": [...]} in content/Scenes/<name>.json, a template file is one object in
/// content/<name>.json. An object {"template": "Prefabs/Name", ...} in a scene (or below a template's root) is a
/// copy of that template with the object's keys applied over it; its components entries change the template's
/// components of the same type. References in fields name objects of the same file by path ("Root/Child"), also
/// inside template copies, or templates by resource name ({"asset": "Prefabs/Name"}). Problems in a file warn with
/// the file and JSON path and the load goes on.
class ContentLoader {
public:
    /// Deepest chain of templates that include templates; a template that includes itself, directly or through
    /// others, or a deeper chain is refused with an error naming the files.
    static constexpr std::size_t MaxTemplateNesting = 16;
    /// Deepest nesting of children in one file; deeper children are skipped with a warning.
    static constexpr std::size_t MaxObjectDepth = 128;

    /// Installs the scene builder, the deep copy of Instantiate and the caller of authored listeners, reads the
    /// build list (Scenes/BuildSettings.json: {"scenes": [names]}) into the scene manager and empties the resource
    /// cache (cached assets may hold templates of an earlier engine). Call it once the engine exists.
    static void Install();
    /// Removes what Install put in place.
    static void Uninstall();

    /// Scene names of the build list; empty, with a warning, when the file is missing or unreadable.
    static std::vector<std::string> ReadBuildList();
    /// Fills scene with the objects of content/Scenes/<name>.json; false with an error when the file is missing
    /// or not a scene.
    static bool BuildScene(Scene& scene, const std::string& name, std::string& error);
    /// The template of a resource name, built once per engine into the template scene; nullptr, with a logged
    /// error, when it is missing or malformed.
    static GameObject* LoadTemplate(std::string_view name);
    /// Deep copy of an object tree under parent (a root of the active scene when null), keeping local poses, the
    /// root named "<name>(Clone)". Fields are copied through the registry; references to objects inside the tree
    /// point to the copies, references outside stay. Components of unregistered types are not copied (warned).
    static GameObject* Clone(const GameObject& original, Transform* parent);

    /// Calls a registered method on target (a component, or the first component of a game object that has the
    /// method; "SetActive" on a game object); false with error when it cannot. The authored-listener hook.
    static bool InvokeMethod(Object& target, const std::string& method, const std::vector<std::any>& arguments,
                             std::string& error);
};

/// Templates load by name as game objects: `Resources::Load<GameObject>("Prefabs/InitSceneContent")`. The pointer
/// does not own the template; the engine's template scene does, until the engine ends.
template <>
struct ResourceLoader<GameObject> {
    static constexpr bool kCached = false;  // templates belong to one engine; the per-engine cache keeps them
    static std::vector<std::string> Extensions() { return {".json"}; }
    static std::shared_ptr<GameObject> Load(const ResourceFile& file) {
        return std::shared_ptr<GameObject>(std::shared_ptr<void>(), ContentLoader::LoadTemplate(file.name));
    }
};

}  // namespace engine
