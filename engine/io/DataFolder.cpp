#include "engine/io/DataFolder.h"

#include <cstdlib>
#include <mutex>
#include <string>

namespace engine {
namespace {

struct FolderState {
    std::mutex mutex;
    std::optional<std::filesystem::path> path;
};

FolderState& State() {
    static FolderState state;
    return state;
}

}  // namespace

void DataFolder::SetPath(const std::filesystem::path& path) {
    std::lock_guard lock(State().mutex);
    State().path = path;
}

std::filesystem::path DataFolder::Path() {
    std::lock_guard lock(State().mutex);
    if (State().path) return *State().path;
    return DefaultPath("salon");
}

void DataFolder::ResetPath() {
    std::lock_guard lock(State().mutex);
    State().path.reset();
}

std::filesystem::path DataFolder::DefaultPath(std::string_view product) {
    std::string name(product);
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg == '/')
        return std::filesystem::path(xdg) / name;
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0')
        return std::filesystem::path(home) / ".local" / "share" / name;
    return std::filesystem::current_path() / (name + "-data");
}

std::optional<std::filesystem::path> DataFolder::Resolve(std::string_view relativePath) {
    std::filesystem::path relative{std::string(relativePath)};
    if (relativePath.empty() || relative.is_absolute() || relative.has_root_name() || relative.has_root_directory())
        return std::nullopt;
    for (const auto& part : relative)
        if (part == "..") return std::nullopt;
    return Path() / relative;
}

}  // namespace engine
