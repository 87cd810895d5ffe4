#pragma once

// Meshes as named resources. `Resources::Load<Model>("Meshes/Salon")` reads content/Meshes/Salon.gltf (or .glb);
// a mesh field names one mesh of a model as "<model>:<mesh>" ("Meshes/Salon:Chair"), or the model alone for its
// first mesh. Header-only so the content module itself does not depend on the renderer.
#include <memory>
#include <string>

#include "engine/content/Resources.h"
#include "engine/io/Log.h"
#include "engine/render/Mesh.h"
#include "engine/render/Model.h"

namespace engine {

template <>
struct ResourceLoader<Model> {
    static std::vector<std::string> Extensions() { return {".gltf", ".glb"}; }
    static std::shared_ptr<Model> Load(const ResourceFile& file) {
        std::string error;
        auto model = Model::Load(file.path, file.name, error);
        if (!model)
            Log::Error("Model \"" + file.name + "\" could not be read from " + file.path.string() + ": " + error);
        return model;
    }
};

/// The mesh a "<model>:<mesh>" name refers to; null, with a logged error, when the model or the mesh is missing.
inline std::shared_ptr<Mesh> LoadMeshResource(std::string_view name) {
    const auto colon = name.rfind(':');
    const std::string_view modelName = colon == std::string_view::npos ? name : name.substr(0, colon);
    auto model = Resources::Load<Model>(modelName);
    if (!model) return nullptr;
    if (model->Meshes().empty()) {
        Log::Error("Model \"" + std::string(modelName) + "\" holds no mesh");
        return nullptr;
    }
    if (colon == std::string_view::npos) return model->Meshes().front().mesh;
    auto mesh = model->FindMesh(name.substr(colon + 1));
    if (!mesh)
        Log::Error("Model \"" + std::string(modelName) + "\" has no mesh \"" + std::string(name.substr(colon + 1)) +
                   "\"");
    return mesh;
}

/// A mesh field holds the "<model>:<mesh>" name of a mesh read from a model file; null or "" is no mesh. A mesh
/// made in code has no such name and is written as null.
template <>
struct JsonCodec<std::shared_ptr<Mesh>> {
    static void Write(Json& out, const std::shared_ptr<Mesh>& value, JsonWriteContext&) {
        if (value && value->Name().find(':') != std::string::npos)
            out = value->Name();
        else
            out = nullptr;
    }
    static void Read(const Json& in, std::shared_ptr<Mesh>& value, JsonReadContext& context) {
        if (in.is_null() || (in.is_string() && in.get_ref<const std::string&>().empty())) {
            value = nullptr;
        } else if (in.is_string()) {
            if (auto mesh = LoadMeshResource(in.get_ref<const std::string&>()))
                value = std::move(mesh);
            else
                context.Warn("missing mesh \"" + in.get_ref<const std::string&>() + "\"; keeping the current value");
        } else {
            context.WrongType("a mesh name", in);
        }
    }
};

}  // namespace engine
