#pragma once

// Textures as named resources: `Resources::Load<Texture2D>("Textures/Logo")` reads content/Textures/Logo.png.
// Beside the renderer, as the audio clips are beside audio: the content module knows no texture type.
#include <memory>

#include "engine/content/Resources.h"
#include "engine/io/Files.h"
#include "engine/io/Log.h"
#include "engine/render/Texture2D.h"

namespace engine {

template <>
struct ResourceLoader<Texture2D> {
    static std::vector<std::string> Extensions() { return {".png", ".jpg", ".jpeg"}; }
    static std::shared_ptr<Texture2D> Load(const ResourceFile& file) {
        std::string error;
        auto bytes = Files::ReadAllBytes(file.path, &error);
        if (!bytes) {
            Log::Error("Texture \"" + file.name + "\" could not be read: " + error);
            return nullptr;
        }
        // Decoded only in the format the extension names: a file cannot reach another decoder by its content.
        const auto extension = file.path.extension().string();
        const auto format = extension == ".png" ? ImageFileFormat::Png : ImageFileFormat::Jpeg;
        auto texture = std::make_shared<Texture2D>(1, 1, TextureFormat::RGBA32, true, false, file.name);
        if (!texture->LoadImage(*bytes, format, error)) {
            Log::Error("Texture \"" + file.name + "\" (" + file.path.string() + ") could not be decoded: " + error);
            return nullptr;
        }
        texture->SetName(file.name);
        return texture;
    }
};

}  // namespace engine
