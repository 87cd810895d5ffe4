#pragma once

// Materials as named resources: `Resources::Load<Material>("Materials/Wood")` reads content/Materials/Wood.json,
//   {"shader": "Standard", "renderQueue": 2000, "colors": {"_Color": {"r": 1, "g": 1, "b": 1, "a": 1}},
//    "floats": {"_Glossiness": 0.5}, "vectors": {"_Tiling": {"x": 1, "y": 1, "z": 0, "w": 0}},
//    "textures": {"_MainTex": "Textures/Wood"}, "keywords": ["_EMISSION"]}
// A texture given as null is an empty slot, which a painter fills at run time. Every key is optional; a missing
// shader draws nothing and is logged. Header-only so the content module itself
// does not depend on the renderer.
#include <memory>
#include <string>

#include "engine/content/MathFields.h"
#include "engine/content/Resources.h"
#include "engine/render/TextureResources.h"
#include "engine/io/Files.h"
#include "engine/io/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"

namespace engine {

template <>
struct ResourceLoader<Material> {
    static std::vector<std::string> Extensions() { return {".json"}; }
    static std::shared_ptr<Material> Load(const ResourceFile& file) {
        std::string error;
        auto text = Files::ReadAllText(file.path, &error);
        if (!text) {
            Log::Error("Material \"" + file.name + "\" could not be read: " + error);
            return nullptr;
        }
        Json document = Json::parse(*text, nullptr, false);
        if (!document.is_object()) {
            Log::Error("Material \"" + file.name + "\" is not a JSON object");
            return nullptr;
        }
        const Shader* shader = nullptr;
        if (auto it = document.find("shader"); it != document.end() && it->is_string()) {
            shader = Shader::Find(it->get_ref<const std::string&>());
            if (!shader)
                Log::Error("Material \"" + file.name + "\" names the unknown shader \"" +
                           it->get_ref<const std::string&>() + "\"; it draws nothing");
        }
        auto material = std::make_shared<Material>(shader, file.name);
        JsonReadContext context;
        context.source = file.path.filename().string();
        auto each = [&](const char* key, auto&& apply) {
            auto it = document.find(key);
            if (it == document.end()) return;
            if (!it->is_object()) {
                context.WrongType("an object", *it);
                return;
            }
            for (auto entry = it->begin(); entry != it->end(); ++entry) apply(entry.key(), entry.value());
        };
        each("colors", [&](const std::string& name, const Json& value) {
            Color color(1, 1, 1, 1);
            ReadJsonValue(value, color, context);
            material->SetColor(name, color);
        });
        each("floats", [&](const std::string& name, const Json& value) {
            if (value.is_number())
                material->SetFloat(name, value.get<float>());
            else
                context.WrongType("a number", value);
        });
        each("vectors", [&](const std::string& name, const Json& value) {
            Vector4 vector;
            ReadJsonValue(value, vector, context);
            material->SetVector(name, vector);
        });
        each("textures", [&](const std::string& name, const Json& value) {
            if (value.is_null()) {
                // An empty slot: the material has the property, and what paints it fills it at run time.
                material->SetTexture(name, nullptr);
            } else if (!value.is_string()) {
                context.WrongType("a texture name", value);
            } else if (auto texture = Resources::Load<Texture2D>(value.get_ref<const std::string&>())) {
                material->SetTexture(name, std::move(texture));
            }
        });
        if (auto it = document.find("renderQueue"); it != document.end() && it->is_number_integer())
            material->SetRenderQueue(it->get<int>());
        if (auto it = document.find("keywords"); it != document.end() && it->is_array())
            for (const auto& keyword : *it)
                if (keyword.is_string()) material->EnableKeyword(keyword.get_ref<const std::string&>());
        for (const auto& warning : context.warnings) Log::Warning(warning);
        return material;
    }
};

}  // namespace engine
