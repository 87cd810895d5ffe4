#include "testing/TempDir.h"

#include <gtest/gtest.h>

#include "engine/io/Files.h"

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <system_error>

namespace engine::test {

TempDir::TempDir(std::string_view prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
    // mkdtemp gives a unique, private folder even when tests run in parallel processes.
    if (::mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("cannot create a temporary folder at " + pattern);
    _path = pattern;
}

void TempDir::Write(std::string_view name, std::string_view text) const {
    const auto path = *this / name;
    std::string error;
    if (!engine::Files::CreateDirectories(path.parent_path(), &error) ||
        !engine::Files::WriteAllText(path, text, &error))
        ADD_FAILURE() << "cannot write " << path << ": " << error;
}

TempDir::~TempDir() {
    std::error_code ec;
    // Restore write permission first: tests may make files read-only to provoke failures.
    std::filesystem::permissions(_path, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(_path, ec);
}

}  // namespace engine::test
