// The save loader on hostile save files: the input is written as one record's file pair (with a valid hash, so the
// JSON is read, unless the first byte says otherwise) and every record is loaded. A load must never throw or crash,
// and whatever it accepted must save and read back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/io/Loaders.h"
#include "core/io/Packers.h"
#include "engine/content/JsonMapper.h"
#include "engine/io/DataFolder.h"
#include "engine/io/Files.h"
#include "fuzz/FuzzSupport.h"

namespace {

const char* const kFiles[] = {"usr", "set", "pro", "md", "ads", "tutorial"};

template <class T>
void CheckRoundTrip(const T& record) {
    const std::string text = engine::ToJson(record);
    T copy;
    if (!engine::FromJson(text, copy) || engine::ToJson(copy) != text) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = [] {
        engine::DataFolder::SetPath(fuzz::ScratchFolder("save_loader"));
        return true;
    }();
    (void)ready;
    if (size == 0) return 0;
    const auto& folder = fuzz::ScratchFolder("save_loader");
    const std::uint8_t selector = data[0];
    const std::string json(reinterpret_cast<const char*>(data) + 1, size - 1);

    IO::Packers::Packer packer(kFiles[selector % 6]);
    engine::Files::WriteAllText(packer.SaveFilePath(), json);
    // Mostly a valid hash, so the JSON reader is reached; sometimes a broken one, or a backup pair as well.
    engine::Files::WriteAllText(packer.HashFilePath(), (selector & 0x40) ? "0" : packer.GetHash(json));
    if (selector & 0x80) {
        engine::Files::WriteAllText(packer.BackupFilePath(), json);
        engine::Files::WriteAllText(packer.BackupHashFilePath(), packer.GetHash(json));
    }

    IO::Loaders::ResetInMemoryForTests();
    IO::Loaders::Load();
    CheckRoundTrip(*IO::Loaders::userData);
    CheckRoundTrip(*IO::Loaders::settings);
    CheckRoundTrip(*IO::Loaders::progress);
    CheckRoundTrip(*IO::Loaders::metadata);
    CheckRoundTrip(*IO::Loaders::adCounters);
    CheckRoundTrip(*IO::Loaders::tutorials);
    fuzz::EmptyFolder(folder);
    return 0;
}
