#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// File reads and writes in UTF-8 without BOM. Errors come back as a false/empty result plus an optional error text, never as exceptions.
class Files {
public:
    /// Whole file as text with a leading UTF-8 BOM removed; nullopt when it cannot be read.
    static std::optional<std::string> ReadAllText(const std::filesystem::path& path, std::string* error = nullptr);
    /// Whole file as bytes; nullopt when it cannot be read.
    static std::optional<std::vector<std::uint8_t>> ReadAllBytes(const std::filesystem::path& path,
                                                                 std::string* error = nullptr);
    /// Writes text in place (no BOM); a failure may leave a partial file, use WriteAllTextAtomic for anything that matters.
    static bool WriteAllText(const std::filesystem::path& path, std::string_view text, std::string* error = nullptr);
    /// Replaces the file so that readers see either the old or the new content, even after a crash:
    /// writes a temporary file in the same folder, flushes and fsyncs it, renames it over the target.
    /// Temporaries of the same file left behind by a process that crashed are removed first.
    static bool WriteAllTextAtomic(const std::filesystem::path& path, std::string_view text,
                                   std::string* error = nullptr);
    /// Byte form of WriteAllTextAtomic.
    static bool WriteAllBytesAtomic(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes,
                                    std::string* error = nullptr);
    /// True when a regular file exists at path.
    static bool Exists(const std::filesystem::path& path);
    /// Deletes a file; true when it is gone afterwards (also when it never existed).
    static bool Delete(const std::filesystem::path& path);
    /// Copies a file over any existing target; false on failure.
    static bool Copy(const std::filesystem::path& from, const std::filesystem::path& to, std::string* error = nullptr);
    /// Renames a damaged file to the first free "<name>.bad<n>" (n from 1) beside it, so a later write cannot
    /// overwrite it and a person can look at it; the new path, or nullopt with error when it cannot be moved.
    static std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& path,
                                                          std::string* error = nullptr);
    /// Creates the folder and its parents; true when it exists afterwards.
    static bool CreateDirectories(const std::filesystem::path& path, std::string* error = nullptr);

    /// What tells one version of a file from another: its identity, size and last change.
    struct Stamp {
        std::uint64_t device = 0, inode = 0, size = 0;
        std::int64_t changedNs = 0;  ///< nanoseconds since the epoch
        bool operator==(const Stamp&) const = default;
    };
    /// The file's stamp; nullopt when there is no regular file at path.
    static std::optional<Stamp> StampOf(const std::filesystem::path& path);
    /// Writes text to path (replacing it in place) and fsyncs it, for a caller that renames the file into place
    /// itself; stamp, when given, receives the written file's stamp. False with error on failure (the partial
    /// file is removed). Honours the atomic-write fault hook.
    static bool WriteAllTextDurable(const std::filesystem::path& path, std::string_view text, Stamp* stamp = nullptr,
                                    std::string* error = nullptr);
    /// Renames from over to in one step; false with error on failure.
    static bool Rename(const std::filesystem::path& from, const std::filesystem::path& to,
                       std::string* error = nullptr);
    /// Makes to a second name of the file at from, replacing any file at to in one step (readers see the old
    /// or the new file), without copying a byte; false when the file system has no hard links or refuses.
    static bool LinkReplacing(const std::filesystem::path& from, const std::filesystem::path& to,
                              std::string* error = nullptr);
    /// Makes the renames and links done in a folder durable (fsync of the folder); false when it cannot.
    static bool SyncFolder(const std::filesystem::path& folder);
};

namespace detail {
/// Test hook: makes the next atomic writes fail after this many bytes of the temporary file (nullopt turns it off).
void SetAtomicWriteFailAfterBytes(std::optional<std::size_t> bytes);
}  // namespace detail

}  // namespace engine
