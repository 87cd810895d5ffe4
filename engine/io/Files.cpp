/*
 * Reads, writes, renames and stamps files on POSIX, turning failures into a result plus an
 * optional text. The atomic writers share AtomicWrite: clear stale temporaries, write a temporary
 * through WriteFully, fsync, close, rename over the target, then fsync the folder.
 * WriteAllTextDurable stops once its own file is synced and closed, so its caller goes on with
 * Rename or LinkReplacing and then SyncFolder. The shared state is two atomics: the fault hook
 * that WriteFully reads and the counter that keeps temporary names apart.
 */
#include "engine/io/Files.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {
namespace {

// Negative means off; zero or more is the byte count after which WriteFully fails.
std::atomic<long long> g_failAfterBytes{-1};
std::atomic<unsigned> g_tempCounter{0};

void SetError(std::string* error, std::string text) {
    if (error != nullptr) *error = std::move(text);
}

// The error code comes in as a parameter because a later call such as close or unlink may change
// errno.
std::string ErrnoText(const char* what, const std::filesystem::path& path, int err) {
    return std::string(what) + " '" + path.string() + "': " + std::strerror(err);
}

// Writes all bytes, retrying short writes; honours the test fault hook.
bool WriteFully(int fd, const char* data, std::size_t size, int& err) {
    long long failAfter = g_failAfterBytes.load();
    std::size_t limit = size;
    bool injected = false;
    // Only data longer than the limit fails: with a limit of 4, 10 bytes stop after 4 with ENOSPC,
    // while 4 bytes succeed.
    if (failAfter >= 0 && static_cast<std::size_t>(failAfter) < size) {
        limit = static_cast<std::size_t>(failAfter);
        injected = true;
    }
    std::size_t done = 0;
    while (done < limit) {
        ssize_t n = ::write(fd, data + done, limit - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            err = errno;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    if (injected) {
        err = ENOSPC;
        return false;
    }
    return true;
}

constexpr std::string_view TempMarker = ".tmp-";

// Temporaries are "<file>.tmp-<pid>-<n>". One whose process is gone was left by a crash between writing and
// renaming; nothing will ever rename it, so the next write of the same file removes it. Temporaries of running
// processes (this one included) may be in flight and stay.
void RemoveStaleTemporaries(const std::filesystem::path& path) {
    const std::string prefix = path.filename().string() + std::string(TempMarker);
    std::error_code ec;
    std::filesystem::directory_iterator it(path.parent_path().empty() ? "." : path.parent_path(), ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
        const std::string rest = name.substr(prefix.size());
        const auto dash = rest.find('-');
        // Both numbers must be present: "-5", "12" and "12-" are skipped.
        if (dash == 0 || dash == std::string::npos || dash + 1 == rest.size()) continue;
        if (rest.find_first_not_of("0123456789-") != std::string::npos || rest.find('-', dash + 1) != std::string::npos)
            continue;
        // At most nine digits get through, so the value, 999999999 at the largest, fits a 32-bit
        // pid_t and stol cannot overflow.
        if (dash > 9) continue;  // not a process id of ours
        const pid_t pid = static_cast<pid_t>(std::stol(rest.substr(0, dash)));
        if (pid <= 0 || pid == ::getpid()) continue;
        // Signal 0 delivers nothing and only tests for the process. ESRCH alone proves it is gone;
        // EPERM, for one, means it exists but may not be signalled.
        if (::kill(pid, 0) == 0 || errno != ESRCH) continue;
        std::error_code removeError;
        std::filesystem::remove(it->path(), removeError);
    }
}

bool AtomicWrite(const std::filesystem::path& path, const char* data, std::size_t size, std::string* error) {
    std::filesystem::path dir = path.parent_path();
    if (!dir.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(dir, ec);
        if (ec) {
            SetError(error, "cannot create folder '" + dir.string() + "': " + ec.message());
            return false;
        }
    }
    RemoveStaleTemporaries(path);
    // Same folder as the target so the rename never crosses file systems.
    std::filesystem::path temp = path;
    // The pid separates running processes and the counter separates calls within this one, so
    // concurrent writers of one file get different temporaries.
    temp += std::string(TempMarker) + std::to_string(::getpid()) + "-" + std::to_string(g_tempCounter.fetch_add(1));

    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        SetError(error, ErrnoText("cannot create", temp, errno));
        return false;
    }
    int err = 0;
    bool ok = WriteFully(fd, data, size, err);
    // The data has to reach the disk before the rename; otherwise a crash could leave the target's
    // name on an incomplete file.
    if (ok && ::fsync(fd) != 0) {
        err = errno;
        ok = false;
    }
    // Closed on failure too; a close error counts only when nothing failed before, so the first
    // cause is the one reported.
    if (::close(fd) != 0 && ok) {
        err = errno;
        ok = false;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        SetError(error, ErrnoText("cannot write", path, err));
        return false;
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        // Saved at once, since unlink may overwrite errno.
        err = errno;
        ::unlink(temp.c_str());
        SetError(error, ErrnoText("cannot replace", path, err));
        return false;
    }
    // Make the rename itself durable; failure here does not undo a completed replace.
    int dirFd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}

template <typename Container>
std::optional<Container> ReadWhole(const std::filesystem::path& path, std::string* error) {
    std::error_code ec;
    // A folder or other special file is refused here as well, with the same message as a missing
    // one.
    if (!std::filesystem::is_regular_file(path, ec)) {
        SetError(error, "no file at '" + path.string() + "'");
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        SetError(error, ErrnoText("cannot open", path, errno));
        return std::nullopt;
    }
    Container content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        SetError(error, "cannot read '" + path.string() + "'");
        return std::nullopt;
    }
    return content;
}

}  // namespace

std::optional<std::string> Files::ReadAllText(const std::filesystem::path& path, std::string* error) {
    auto text = ReadWhole<std::string>(path, error);
    // The cast matters where char is signed: there 0xEF would read as -17 and never match. A file
    // holding only the BOM gives empty text.
    if (text && text->size() >= 3 && static_cast<unsigned char>((*text)[0]) == 0xEF &&
        static_cast<unsigned char>((*text)[1]) == 0xBB && static_cast<unsigned char>((*text)[2]) == 0xBF)
        text->erase(0, 3);
    return text;
}

std::optional<std::vector<std::uint8_t>> Files::ReadAllBytes(const std::filesystem::path& path, std::string* error) {
    return ReadWhole<std::vector<std::uint8_t>>(path, error);
}

bool Files::WriteAllText(const std::filesystem::path& path, std::string_view text, std::string* error) {
    std::filesystem::path dir = path.parent_path();
    if (!dir.empty() && !CreateDirectories(dir, error)) return false;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        SetError(error, ErrnoText("cannot open", path, errno));
        return false;
    }
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    // Pushes buffered bytes out now, so that a full disk shows in the stream state tested next.
    out.flush();
    if (!out) {
        SetError(error, "cannot write '" + path.string() + "'");
        return false;
    }
    return true;
}

bool Files::WriteAllTextAtomic(const std::filesystem::path& path, std::string_view text, std::string* error) {
    return AtomicWrite(path, text.data(), text.size(), error);
}

bool Files::WriteAllBytesAtomic(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes,
                                std::string* error) {
    return AtomicWrite(path, reinterpret_cast<const char*>(bytes.data()), bytes.size(), error);
}

std::optional<std::filesystem::path> Files::MoveAside(const std::filesystem::path& path, std::string* error) {
    // Tries .bad1, .bad2 and so on; a taken name moves on to the next, while a failed rename ends
    // the search with an error.
    for (int n = 1;; ++n) {
        std::filesystem::path aside = path;
        aside += ".bad" + std::to_string(n);
        std::error_code ec;
        if (std::filesystem::exists(aside, ec)) continue;
        std::filesystem::rename(path, aside, ec);
        if (ec) {
            SetError(error, "cannot move '" + path.string() + "' aside: " + ec.message());
            return std::nullopt;
        }
        return aside;
    }
}

bool Files::Exists(const std::filesystem::path& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

bool Files::Delete(const std::filesystem::path& path) {
    std::error_code ec;
    std::filesystem::remove(path, ec);
    // Judged by what is left rather than by remove's result, which is false for a file that never
    // existed.
    return !std::filesystem::exists(path, ec);
}

bool Files::Copy(const std::filesystem::path& from, const std::filesystem::path& to, std::string* error) {
    std::error_code ec;
    std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing, ec);
    if (ec) {
        SetError(error, "cannot copy '" + from.string() + "' to '" + to.string() + "': " + ec.message());
        return false;
    }
    return true;
}

bool Files::CreateDirectories(const std::filesystem::path& path, std::string* error) {
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    // create_directories returns false for a folder that already exists, so the error code and a
    // second look decide instead.
    if (ec || !std::filesystem::is_directory(path, ec)) {
        SetError(error, "cannot create folder '" + path.string() + "': " + ec.message());
        return false;
    }
    return true;
}

namespace {
Files::Stamp StampFrom(const struct stat& st) {
    // The modification time becomes one number: 2 s and 5 ns give 2000000005. The status-change
    // time is not used, so adding a hard link leaves the stamp equal.
    return Files::Stamp{static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino),
                        static_cast<std::uint64_t>(st.st_size),
                        static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}
}  // namespace

std::optional<Files::Stamp> Files::StampOf(const std::filesystem::path& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    return StampFrom(st);
}

bool Files::WriteAllTextDurable(const std::filesystem::path& path, std::string_view text, Stamp* stamp,
                                std::string* error) {
    // O_TRUNC drops the old content of path at once and a failure below unlinks it, so path should
    // be a spare name, not the file that readers use. Its folder must exist already.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        SetError(error, ErrnoText("cannot create", path, errno));
        return false;
    }
    int err = 0;
    bool ok = WriteFully(fd, text.data(), text.size(), err);
    if (ok && ::fsync(fd) != 0) {
        err = errno;
        ok = false;
    }
    struct stat st {};
    // Read from the open descriptor after the last write, so it describes this very file even if
    // the name has been given to another since.
    if (ok && stamp != nullptr && ::fstat(fd, &st) == 0) *stamp = StampFrom(st);
    if (::close(fd) != 0 && ok) {
        err = errno;
        ok = false;
    }
    if (!ok) {
        ::unlink(path.c_str());
        SetError(error, ErrnoText("cannot write", path, err));
    }
    return ok;
}

bool Files::Rename(const std::filesystem::path& from, const std::filesystem::path& to, std::string* error) {
    // Replaces an existing file at to. Both paths must be on the same file system. The change is
    // sure to survive a crash only after SyncFolder.
    if (::rename(from.c_str(), to.c_str()) == 0) return true;
    SetError(error, ErrnoText("cannot rename", from, errno) + " to '" + to.string() + "'");
    return false;
}

bool Files::LinkReplacing(const std::filesystem::path& from, const std::filesystem::path& to, std::string* error) {
    // link() never replaces, so the new name is made beside the target and renamed over it.
    std::filesystem::path temp = to;
    // Same name pattern as in AtomicWrite, so a later atomic write of to can clear one left by a
    // process that died.
    temp += std::string(TempMarker) + std::to_string(::getpid()) + "-" + std::to_string(g_tempCounter.fetch_add(1));
    if (::link(from.c_str(), temp.c_str()) != 0) {
        SetError(error, ErrnoText("cannot link", from, errno));
        return false;
    }
    if (::rename(temp.c_str(), to.c_str()) != 0) {
        const int err = errno;
        ::unlink(temp.c_str());
        SetError(error, ErrnoText("cannot replace", to, err));
        return false;
    }
    return true;
}

bool Files::SyncFolder(const std::filesystem::path& folder) {
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

namespace detail {
void SetAtomicWriteFailAfterBytes(std::optional<std::size_t> bytes) {
    // Stays in force for every later write through WriteFully, WriteAllTextDurable included, until
    // nullopt stores -1. Zero makes any non-empty write fail before its first byte.
    g_failAfterBytes.store(bytes ? static_cast<long long>(*bytes) : -1);
}
}  // namespace detail

}  // namespace engine
