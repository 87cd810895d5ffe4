#pragma once

#include <filesystem>
#include <string>
#include <optional>
#include <string_view>

namespace engine {

/// The persistent data folder: saves, preferences and the device id live here. The application sets it at start-up, tests point it at a temporary folder.
class DataFolder {
public:
    /// Sets the folder (created on demand when files are written).
    static void SetPath(const std::filesystem::path& path);
    /// The folder; until SetPath is called, the per-user default for "salon".
    static std::filesystem::path Path();
    /// Forgets a path set before, back to the default.
    static void ResetPath();
    /// Per-user default: $XDG_DATA_HOME/<product>, else $HOME/.local/share/<product>, else a "<product>-data" folder in the working directory.
    static std::filesystem::path DefaultPath(std::string_view product);
    /// Creates the folder when missing and checks that a file can be written in it; false with the reason in
    /// `error` otherwise.
    static bool EnsureWritable(std::string& error);
    /// Path of a file inside the folder; nullopt when the relative path is absolute or climbs out with "..".
    static std::optional<std::filesystem::path> Resolve(std::string_view relativePath);
};

}  // namespace engine
