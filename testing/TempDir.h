#pragma once

#include <filesystem>
#include <string_view>

namespace engine::test {

/// A fresh folder under the system temp folder, deleted with everything in it on destruction.
class TempDir {
public:
    /// Creates the folder; prefix goes into its name to help when one is left behind.
    explicit TempDir(std::string_view prefix = "salon-test");
    /// Removes the folder and its content.
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    /// The folder.
    const std::filesystem::path& Path() const { return _path; }
    /// Writes a file inside the folder by its relative name ("Scenes/Main.json"), making its folders; a failure
    /// fails the test. This is how tests lay out a content or data folder.
    void Write(std::string_view name, std::string_view text) const;
    /// Path of a file inside the folder.
    std::filesystem::path operator/(std::string_view name) const {
        return _path / std::filesystem::path(std::string(name));
    }

private:
    std::filesystem::path _path;
};

}  // namespace engine::test
