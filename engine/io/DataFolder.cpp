/*
 * Keeps one process-wide folder override and builds paths from it. Path() gives the override or
 * the per-user default; Resolve and EnsureWritable go through Path(), so a SetPath or ResetPath
 * affects their next call. A mutex guards the override.
 */
#include "engine/io/DataFolder.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <mutex>
#include <string>

namespace engine {
namespace {

struct FolderState {
    std::mutex mutex;
    std::optional<std::filesystem::path> path;
};

// A function-local static is built on first use, with thread-safe initialisation, so it is ready
// even for calls made during static initialisation.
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
    // A relative XDG_DATA_HOME is ignored, and HOME is tried next.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg == '/')
        return std::filesystem::path(xdg) / name;
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0')
        return std::filesystem::path(home) / ".local" / "share" / name;
    return std::filesystem::current_path() / (name + "-data");
}

bool DataFolder::EnsureWritable(std::string& error) {
    const auto folder = Path();
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec || !std::filesystem::is_directory(folder, ec)) {
        error = ec ? ec.message() : "it is not a folder";
        return false;
    }
    const auto probe = folder / ".write-check";
    {
        // The stream's scope ends before the probe is removed; flush forces the byte out so that a
        // write error shows here.
        std::ofstream out(probe, std::ios::binary | std::ios::trunc);
        if (!(out << 'x') || !out.flush()) {
            error = std::string("cannot write a file in it: ") + std::strerror(errno);
            return false;
        }
    }
    std::filesystem::remove(probe, ec);
    return true;
}

std::optional<std::filesystem::path> DataFolder::Resolve(std::string_view relativePath) {
    std::filesystem::path relative{std::string(relativePath)};
    if (relativePath.empty() || relative.is_absolute() || relative.has_root_name() || relative.has_root_directory())
        return std::nullopt;
    // Every ".." part is refused, even in "a/../b", which would stay inside; a name such as "..a"
    // passes.
    for (const auto& part : relative)
        if (part == "..") return std::nullopt;
    return Path() / relative;
}

}  // namespace engine
