#pragma once

// Compute shaders as named resources: `Resources::Load<ComputeShader>("Shaders/Blur")` reads
// content/Shaders/Blur.compute, a JSON asset that binds each kernel name to a registered kernel function
// (see ComputeShader::FromAsset). The functions must be registered before the asset loads.
#include <memory>

#include "engine/content/Resources.h"
#include "engine/io/Files.h"
#include "engine/io/Log.h"
#include "engine/render/ComputeShader.h"

namespace engine {

template <>
struct ResourceLoader<ComputeShader> {
    static std::vector<std::string> Extensions() { return {".compute"}; }
    static std::shared_ptr<ComputeShader> Load(const ResourceFile& file) {
        std::string error;
        auto text = Files::ReadAllText(file.path, &error);
        if (!text) {
            Log::Error("Compute shader \"" + file.name + "\" could not be read: " + error);
            return nullptr;
        }
        auto shader = ComputeShader::FromAsset(file.name, *text, error);
        if (!shader) Log::Error("Compute shader \"" + file.name + "\" (" + file.path.string() + "): " + error);
        return shader;
    }
};

}  // namespace engine
