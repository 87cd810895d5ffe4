// A save of one record through the game's packer (the JSON and its hash, the previous pair kept as the backup,
// crash-safe at every step) beside a raw atomic write of the same JSON bytes (write a temporary file, fsync, rename
// it over the target, fsync the folder), at 1 KB, 100 KB and 1 MB, into a data folder on the same disk as the
// game's. Goal: the save at most 1.5 times the raw write.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <string>

#include "core/io/Packers.h"
#include "engine/io/DataFolder.h"
#include "testing/TempDir.h"

#include "bench/CountingAllocator.h"

namespace {

/// Record-like JSON text of about bytes bytes.
std::string RecordText(std::size_t bytes) {
    std::string text = "{\"items\":[";
    for (int i = 0; text.size() + 40 < bytes; ++i) {
        if (i > 0) text += ',';
        text += "{\"key\":\"flag." + std::to_string(i) + "\",\"value\":" + std::to_string(i % 2) + "}";
    }
    text += "]}";
    return text;
}

bool RawAtomicWrite(const std::filesystem::path& path, const std::string& text) {
    const std::filesystem::path temp = path.string() + ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()) && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    ok = ok && ::rename(temp.c_str(), path.c_str()) == 0;
    const int dir = ::open(path.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return ok;
}

void RawAtomic(benchmark::State& state) {
    engine::test::TempDir dir{"save-bench"};
    const std::string text = RecordText(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state)
        if (!RawAtomicWrite(dir / "raw.json", text)) state.SkipWithError("the raw write failed");
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(RawAtomic)->ArgName("bytes")->Arg(1 << 10)->Arg(100 << 10)->Arg(1 << 20)->Unit(benchmark::kMillisecond);

void PackerSave(benchmark::State& state) {
    engine::test::TempDir dir{"save-bench"};
    engine::DataFolder::SetPath(dir.Path());
    const std::string text = RecordText(static_cast<std::size_t>(state.range(0)));
    IO::Packers::Packer packer{"usr"};
    packer.SaveText(text);  // the first save has no pair to keep; every later one does
    for (auto _ : state)
        if (!packer.SaveText(text)) state.SkipWithError("the save failed");
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
    engine::DataFolder::ResetPath();
}
BENCHMARK(PackerSave)->ArgName("bytes")->Arg(1 << 10)->Arg(100 << 10)->Arg(1 << 20)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
