#include "core/io/SaveFile.h"

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>
#include <system_error>

#include "engine/io/DataFolder.h"
#include "engine/io/Files.h"
#include "engine/io/Hashing.h"
#include "engine/io/Log.h"
#include "engine/jobs/JobSystem.h"

namespace Quendal::Zorvik::IO {

namespace {

std::function<void(Serialized::SaveStep)>& StepHook() {
    static std::function<void(Serialized::SaveStep)> hook;
    return hook;
}

void Reached(Serialized::SaveStep step) {
    if (auto& hook = StepHook()) hook(step);
}

std::filesystem::path WithSuffix(std::filesystem::path path, std::string_view suffix) {
    path += std::string(suffix);
    return path;
}

/// Where a save writes a file before renaming it into place.
std::filesystem::path TempOf(const std::filesystem::path& path) { return WithSuffix(path, ".tmp"); }

enum class PairState { Missing, Valid, Invalid };

/// Set-aside pairs kept per save file: enough to look at what went wrong, bounded however often a pair is rejected.
constexpr std::size_t kKeptAside = 5;

/// The numbers n of the files "<prefix><n>" in folder, in any order.
std::vector<unsigned long long> AsideNumbers(const std::filesystem::path& folder, const std::string& prefix) {
    std::vector<unsigned long long> numbers;
    std::error_code ec;
    for (auto it = std::filesystem::directory_iterator(folder, ec); !ec && it != std::filesystem::directory_iterator();
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.size() <= prefix.size() || name.size() > prefix.size() + 18 || name.compare(0, prefix.size(), prefix))
            continue;
        const std::string digits = name.substr(prefix.size());
        if (digits.find_first_not_of("0123456789") == std::string::npos) numbers.push_back(std::stoull(digits));
    }
    return numbers;
}

/// Renames both files of a rejected pair to "<name>.bad<n>", n one past the highest there, so nothing is lost and a
/// person can look at them; then removes all but the newest kKeptAside pairs. Returns the new name of the save file
/// (or of the hash file when only that one was there).
std::string KeepAside(const std::filesystem::path& data, const std::filesystem::path& hash) {
    const auto folder = data.parent_path();
    const std::string dataPrefix = data.filename().string() + ".bad", hashPrefix = hash.filename().string() + ".bad";
    auto numbers = AsideNumbers(folder, dataPrefix);
    const auto hashNumbers = AsideNumbers(folder, hashPrefix);
    numbers.insert(numbers.end(), hashNumbers.begin(), hashNumbers.end());
    std::sort(numbers.begin(), numbers.end(), std::greater<>());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    const unsigned long long n = numbers.empty() ? 1 : numbers.front() + 1;
    const std::string suffix = ".bad" + std::to_string(n);
    const auto dataAside = WithSuffix(data, suffix);
    const auto hashAside = WithSuffix(hash, suffix);
    std::error_code ec;
    std::string shown;
    if (engine::Files::Exists(data)) {
        std::filesystem::rename(data, dataAside, ec);
        if (ec) engine::Log::Error("Could not move " + data.string() + " aside: " + ec.message());
        shown = dataAside.filename().string();
    }
    if (engine::Files::Exists(hash)) {
        std::filesystem::rename(hash, hashAside, ec);
        if (ec) engine::Log::Error("Could not move " + hash.string() + " aside: " + ec.message());
        if (shown.empty()) shown = hashAside.filename().string();
    }
    // The pair just set aside is the newest; of the older ones kKeptAside - 1 stay.
    if (numbers.size() >= kKeptAside) {
        std::size_t removed = 0;
        for (std::size_t i = kKeptAside - 1; i < numbers.size(); ++i) {
            const std::string old = ".bad" + std::to_string(numbers[i]);
            bool any = std::filesystem::remove(WithSuffix(data, old), ec);
            any |= std::filesystem::remove(WithSuffix(hash, old), ec);
            removed += any ? 1 : 0;
        }
        engine::Log::Info("Removed " + std::to_string(removed) + " older set-aside pairs of " +
                          data.filename().string() + "; the newest " + std::to_string(kKeptAside) + " stay");
    }
    return shown;
}

}  // namespace

std::filesystem::path SaveFile::GetDataPath(std::string_view fileName) {
    return engine::DataFolder::Path() / std::filesystem::path(std::string(fileName));
}

void SaveFile::PackerBase::Delete() { engine::Files::Delete(SaveFilePath()); }

bool SaveFile::PackerBase::HasSaveFile() const { return engine::Files::Exists(SaveFilePath()); }

std::string SaveFile::PackerBase::GetHash(std::string_view data) const {
    std::string text(data);
    text += Separator;
    text += Salt();
    return Sha256Sum(text);
}

bool SaveFile::PackerBase::IsHashValid(std::string_view data, std::string_view hash) const {
    return GetHash(data) == hash;
}

std::string SaveFile::PackerBase::Sha256Sum(std::string_view text) { return engine::Hashing::Sha256Hex(text); }

namespace Serialized {

void Packer::SetSaveStepHook(std::function<void(SaveStep)> hook) { StepHook() = std::move(hook); }

std::filesystem::path Packer::HashFilePath() const { return WithSuffix(SaveFilePath(), HashFileExtension); }

std::filesystem::path Packer::BackupFilePath() const { return WithSuffix(SaveFilePath(), BackupExtension); }

std::filesystem::path Packer::BackupHashFilePath() const { return WithSuffix(BackupFilePath(), HashFileExtension); }

bool Packer::HasHashFile() const { return engine::Files::Exists(HashFilePath()); }

void Packer::Delete() {
    SaveFile::PackerBase::Delete();
    engine::Files::Delete(HashFilePath());
    engine::Files::Delete(BackupFilePath());
    engine::Files::Delete(BackupHashFilePath());
}

bool Packer::IsHashValid() const {
    if (!HasHashFile()) return false;
    if (SaveFileSerializationType() != SerializationType::JSON) return false;
    if (!HasSaveFile()) return false;
    auto data = engine::Files::ReadAllText(SaveFilePath());
    auto hash = engine::Files::ReadAllText(HashFilePath());
    return data && hash && PackerBase::IsHashValid(*data, *hash);
}

std::optional<std::string> Packer::ReadSaveText() const {
    if (!HasSaveFile()) return std::nullopt;
    if (SaveFileSerializationType() != SerializationType::JSON)
        throw std::logic_error("Only JSON save files are implemented");
    return engine::Files::ReadAllText(SaveFilePath());
}

bool Packer::PairOnDiskValidates() const {
    if (_validPair) {
        const auto data = engine::Files::StampOf(SaveFilePath());
        const auto hash = engine::Files::StampOf(HashFilePath());
        if (data && hash && *data == _validPair->first && *hash == _validPair->second) return true;
    }
    return IsHashValid();
}

void Packer::RememberValidPair() {
    const auto data = engine::Files::StampOf(SaveFilePath());
    const auto hash = engine::Files::StampOf(HashFilePath());
    if (data && hash)
        _validPair.emplace(*data, *hash);
    else
        _validPair.reset();
}

bool Packer::SaveText(std::string_view json) {
    if (SaveFileSerializationType() != SerializationType::JSON)
        throw std::logic_error("Only JSON save files are implemented");
    const auto dataPath = SaveFilePath();
    const auto hashPath = HashFilePath();
    const auto dataTemp = TempOf(dataPath);
    const auto hashTemp = TempOf(hashPath);
    std::string error;
    auto fail = [&](std::string_view what) {
        engine::Log::Error("Could not save " + FileNameWithExtension() + " (" + std::string(what) + "): " + error);
        return false;
    };
    if (!engine::Files::CreateDirectories(dataPath.parent_path(), &error)) return fail("making the data folder");

    // Order matters: at every instant either the save pair or the backup pair validates, so a crash loses at
    // most this one change. The new files are durable before any rename names them; the renames and links are
    // made durable together by one sync of the folder at the end.
    // The hash is worked out and written on a worker while this thread writes the data: the two files' syncs
    // overlap and the disk commits them together. Both are durable before the step hooks run.
    engine::Files::Stamp dataStamp, hashStamp;
    std::string hashError;
    bool hashWritten = false;
    engine::JobHandle hashJob = engine::JobSystem::Schedule([&] {
        hashWritten = engine::Files::WriteAllTextDurable(hashTemp, GetHash(json), &hashStamp, &hashError);
    });
    const bool dataWritten = engine::Files::WriteAllTextDurable(dataTemp, json, &dataStamp, &error);
    hashJob.Complete();
    if (!dataWritten) {
        if (hashWritten) engine::Files::Delete(hashTemp);
        return fail("writing the data");
    }
    Reached(SaveStep::TempDataWritten);
    if (!hashWritten) {
        error = hashError;
        return fail("writing the hash");
    }
    Reached(SaveStep::TempHashWritten);

    // Only a pair that validates becomes the backup: an invalid one would overwrite a good backup. Its files
    // become the backup's by a second name each, without copying: the renames below then give the save's names
    // to the new files and leave the old ones to the backup. Where the file system has no links, they are copied.
    if (PairOnDiskValidates()) {
        auto backUp = [&](const std::filesystem::path& from, const std::filesystem::path& to) {
            if (engine::Files::LinkReplacing(from, to)) return true;
            auto text = engine::Files::ReadAllText(from, &error);
            return text && engine::Files::WriteAllTextAtomic(to, *text, &error);
        };
        if (!backUp(dataPath, BackupFilePath())) return fail("writing the backup");
        Reached(SaveStep::BackupDataWritten);
        if (!backUp(hashPath, BackupHashFilePath())) return fail("writing the backup hash");
        Reached(SaveStep::BackupHashWritten);
    }

    if (!engine::Files::Rename(dataTemp, dataPath, &error)) return fail("replacing the data");
    Reached(SaveStep::DataRenamed);
    if (!engine::Files::Rename(hashTemp, hashPath, &error)) return fail("replacing the hash");
    engine::Files::SyncFolder(dataPath.parent_path());
    _validPair.emplace(dataStamp, hashStamp);
    Reached(SaveStep::HashRenamed);
    return true;
}

LoadOutcome Packer::TryLoadWith(const std::function<bool(const std::string&, std::string&)>& parse) {
    if (SaveFileSerializationType() != SerializationType::JSON) return LoadOutcome::Missing;
    // Saves run to their end on this thread, so temporaries seen here were left by a save that crashed.
    engine::Files::Delete(TempOf(SaveFilePath()));
    engine::Files::Delete(TempOf(HashFilePath()));
    struct Pair {
        std::filesystem::path data, hash;
        bool backup;
    };
    const Pair pairs[] = {{SaveFilePath(), HashFilePath(), false}, {BackupFilePath(), BackupHashFilePath(), true}};
    bool rejected = false;
    for (const auto& pair : pairs) {
        const bool hasData = engine::Files::Exists(pair.data);
        const bool hasHash = engine::Files::Exists(pair.hash);
        if (!hasData && !hasHash) continue;
        const std::string name = pair.data.filename().string();
        std::string reason;
        if (!hasData) {
            reason = "its save file is missing";
        } else if (!hasHash) {
            reason = "its hash file is missing";
        } else {
            std::string readError;
            auto data = engine::Files::ReadAllText(pair.data, &readError);
            auto hash = engine::Files::ReadAllText(pair.hash, &readError);
            if (!data || !hash) {
                // A read failure is not proof of damage: leave the files where they are.
                engine::Log::Warning("Save file " + name + " could not be read: " + readError);
                rejected = true;
                continue;
            }
            if (!PackerBase::IsHashValid(*data, *hash)) {
                reason = "its hash does not match";
            } else {
                std::string parseError;
                if (parse(*data, parseError)) {
                    if (!pair.backup) RememberValidPair();
                    if (pair.backup)
                        engine::Log::Warning("Save file " + FileNameWithExtension() +
                                             " could not be used; loaded its backup " + name);
                    return pair.backup ? LoadOutcome::LoadedBackup : LoadOutcome::Loaded;
                }
                reason = "its JSON does not parse (" + parseError + ")";
            }
        }
        const std::string aside = KeepAside(pair.data, pair.hash);
        engine::Log::Warning("Save file " + name + " was rejected: " + reason + "; kept aside as " + aside);
        rejected = true;
    }
    return rejected ? LoadOutcome::Rejected : LoadOutcome::Missing;
}

}  // namespace Serialized
}  // namespace Quendal::Zorvik::IO
