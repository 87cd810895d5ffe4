#pragma once

// Sound clips as named resources: `Resources::Load<AudioClip>("Audio/Bell")` reads content/Audio/Bell.wav.
// Header-only so the content module itself does not depend on audio; include it where clips load.
#include <exception>
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/content/Resources.h"
#include "engine/io/Files.h"
#include "engine/io/Log.h"

namespace engine {

template <>
struct ResourceLoader<AudioClip> {
    static std::vector<std::string> Extensions() { return {".wav"}; }
    static std::shared_ptr<AudioClip> Load(const ResourceFile& file) {
        std::string error;
        auto bytes = Files::ReadAllBytes(file.path, &error);
        if (!bytes) {
            Log::Error("Audio clip \"" + file.name + "\" could not be read: " + error);
            return nullptr;
        }
        try {
            return AudioClip::FromWav(file.name, *bytes);
        } catch (const std::exception& e) {
            Log::Error("Audio clip \"" + file.name + "\" could not be decoded: " + e.what());
            return nullptr;
        }
    }
};

}  // namespace engine
