#include "core/io/SaveFile.h"

#include <stdexcept>
#include <system_error>

#include "engine/io/DataFolder.h"
#include "engine/io/Files.h"
#include "engine/io/Hashing.h"
#include "engine/io/Log.h"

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

/// Renames both files of a rejected pair to the first free "<name>.bad<n>", so nothing is lost and a person can
/// look at them; returns the new name of the save file (or of the hash file when only that one was there).
std::string KeepAside(const std::filesystem::path& data, const std::filesystem::path& hash) {
    for (int n = 1;; ++n) {
        const std::string suffix = ".bad" + std::to_string(n);
        const auto dataAside = WithSuffix(data, suffix);
        const auto hashAside = WithSuffix(hash, suffix);
        std::error_code ec;
        if (std::filesystem::exists(dataAside, ec) || std::filesystem::exists(hashAside, ec)) continue;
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
        return shown;
    }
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

    // Order matters: at every instant either the save pair or the backup pair validates, so a crash loses at
    // most this one change.
    if (!engine::Files::WriteAllTextAtomic(dataTemp, json, &error)) return fail("writing the data");
    Reached(SaveStep::TempDataWritten);
    if (!engine::Files::WriteAllTextAtomic(hashTemp, GetHash(json), &error)) return fail("writing the hash");
    Reached(SaveStep::TempHashWritten);

    // Only a pair that validates becomes the backup: an invalid one would overwrite a good backup.
    if (IsHashValid()) {
        auto oldData = engine::Files::ReadAllText(dataPath, &error);
        auto oldHash = engine::Files::ReadAllText(hashPath, &error);
        if (!oldData || !oldHash) return fail("reading the previous pair");
        if (!engine::Files::WriteAllTextAtomic(BackupFilePath(), *oldData, &error)) return fail("writing the backup");
        Reached(SaveStep::BackupDataWritten);
        if (!engine::Files::WriteAllTextAtomic(BackupHashFilePath(), *oldHash, &error))
            return fail("writing the backup hash");
        Reached(SaveStep::BackupHashWritten);
    }

    std::error_code ec;
    std::filesystem::rename(dataTemp, dataPath, ec);
    if (ec) {
        error = ec.message();
        return fail("replacing the data");
    }
    Reached(SaveStep::DataRenamed);
    std::filesystem::rename(hashTemp, hashPath, ec);
    if (ec) {
        error = ec.message();
        return fail("replacing the hash");
    }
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
