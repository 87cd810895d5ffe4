#pragma once

// Shared pieces of the fuzz targets: a scratch folder that lives for the fuzzing process. FuzzSupport.cpp, linked
// into every target, keeps the engine log quiet.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>

namespace fuzz {

/// A fresh folder under the temporary folder, named after the target and the process, removed at exit.
inline const std::filesystem::path& ScratchFolder(const char* target) {
    static const std::filesystem::path path = [target] {
        auto folder = std::filesystem::temp_directory_path() /
                      (std::string("salon-fuzz-") + target + "-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(ScratchFolder(nullptr), ec);
        });
        return folder;
    }();
    return path;
}

/// Removes everything in folder, keeping the folder itself.
inline void EmptyFolder(const std::filesystem::path& folder) {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        std::filesystem::remove_all(entry.path(), ec);
}

}  // namespace fuzz
