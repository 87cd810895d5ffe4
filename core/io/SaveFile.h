#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/content/JsonMapper.h"
#include "engine/io/Files.h"

// The generic save-file framework: one JSON file per record with a ".hsh" side file holding a salted SHA-256 of
// the JSON text. Saves are crash-safe: both files are written to temporary files first and renamed into place, and
// the previous valid pair is kept beside them as a backup pair (".bak").
namespace Quendal::Zorvik::IO {

/// Paths of the persistent data folder and the base of every packer.
class SaveFile {
public:
    /// Fixed text between the JSON and the salt in the hashed text: 12 characters, 30 bytes of UTF-8. Part of the
    /// file format: files written under another separator never validate, so it never changes.
    static constexpr std::string_view Separator =
            "\xC2\xA7\xE2\x86\x92\xC2\xA4\xE2\x97\x86\xC2\xB6\xE2\x98\x85\xC3\x97\xE2\x99\xA0\xC3\xB7\xE2\x99\xA3\xC2"
            "\xB5\xE2\x9C\x93";

    /// The persistent data folder joined with fileName.
    static std::filesystem::path GetDataPath(std::string_view fileName);

    /// Names, hash and deletion of one save file.
    class PackerBase {
    public:
        virtual ~PackerBase() = default;
        /// Base name of the file without extension; the base gives the stored name.
        virtual std::string FileName() const { return _fileName; }
        /// Extension with its dot; the base gives ".dat".
        virtual std::string Extension() const { return ".dat"; }
        /// Salt appended to the hashed text; the base gives the framework's default.
        virtual std::string Salt() const { return "b7e1c04d9a3f5e2"; }
        /// Deletes the save file when it exists.
        virtual void Delete();

        /// FileName() + Extension().
        std::string FileNameWithExtension() const { return FileName() + Extension(); }
        /// Full path of the save file.
        std::filesystem::path SaveFilePath() const { return GetDataPath(FileNameWithExtension()); }
        /// True when the save file exists.
        bool HasSaveFile() const;
        /// Sha256Sum(data + Separator + Salt()).
        std::string GetHash(std::string_view data) const;
        /// True when GetHash(data) equals hash exactly (no trimming, case-sensitive).
        bool IsHashValid(std::string_view data, std::string_view hash) const;
        /// Lower-case hexadecimal SHA-256 of the UTF-8 bytes of text.
        static std::string Sha256Sum(std::string_view text);

    protected:
        /// Sets the name the base FileName() returns.
        void SetStoredFileName(std::string name) { _fileName = std::move(name); }

    private:
        std::string _fileName;
    };
};

namespace Serialized {

/// How a packer turns records into text; JSON is the only kind.
enum class SerializationType : int { JSON = 0 };

/// Points of a save at which a test may stop it, in the order they happen.
enum class SaveStep {
    TempDataWritten,    ///< the new JSON is in "<file>.tmp"
    TempHashWritten,    ///< the new hash is in "<file>.hsh.tmp"
    BackupDataWritten,  ///< the previous valid JSON is in "<file>.bak" (only when there was a valid pair)
    BackupHashWritten,  ///< the previous valid hash is in "<file>.bak.hsh"
    DataRenamed,        ///< the new JSON replaced the save file
    HashRenamed,        ///< the new hash replaced the hash file: the save is complete
};

/// What a load found.
enum class LoadOutcome {
    Missing,       ///< no pair on disk; nothing was read
    Loaded,        ///< the save pair was valid and read
    LoadedBackup,  ///< the save pair was missing or rejected, the backup pair was read
    Rejected,      ///< every pair found was rejected and kept aside; nothing was read
};

/// JSON packer of one record: save, validate, load and delete its file pair.
class Packer : public SaveFile::PackerBase {
public:
    /// Suffix of the hash file.
    static constexpr std::string_view HashFileExtension = ".hsh";
    /// Suffix of the backup pair's save file ("usr.crv.d.bak", hash "usr.crv.d.bak.hsh").
    static constexpr std::string_view BackupExtension = ".bak";

    /// Serialization kind; the base gives JSON.
    virtual SerializationType SaveFileSerializationType() const { return SerializationType::JSON; }
    /// Sets the serialization kind (the base ignores it).
    virtual void SetSaveFileSerializationType(SerializationType) {}
    /// Deletes the save file, its hash file and the backup pair.
    void Delete() override;

    /// Writes the record as compact JSON with its hash; false, with the error logged, when the disk refuses.
    template <class T>
    bool Save(const T& data) {
        return SaveText(SerializeJSON(data));
    }
    /// A new record read from the save file whatever its hash; nothing when there is no file or it does not parse.
    template <class T>
    std::unique_ptr<T> Load() {
        auto text = ReadSaveText();
        if (!text) return nullptr;
        auto record = std::make_unique<T>();
        if (!engine::FromJson(*text, *record)) return nullptr;
        return record;
    }
    /// Reads the first valid pair, save then backup, into out; rejected pairs (hash mismatch, or a matching hash
    /// over JSON that does not parse) are renamed aside and warned about. out changes only when a pair was read.
    template <class T>
    LoadOutcome TryLoad(std::unique_ptr<T>& out) {
        return TryLoadWith([&](const std::string& text, std::string& error) {
            auto record = std::make_unique<T>();
            auto result = engine::FromJson(text, *record);
            if (!result) {
                error = result.error;
                return false;
            }
            out = std::move(record);
            return true;
        });
    }

    /// SaveFilePath() + ".hsh".
    std::filesystem::path HashFilePath() const;
    /// The backup pair's save file.
    std::filesystem::path BackupFilePath() const;
    /// The backup pair's hash file.
    std::filesystem::path BackupHashFilePath() const;
    /// True when the hash file exists.
    bool HasHashFile() const;
    /// True when both files exist and the hash file holds exactly the hash of the save file's text.
    bool IsHashValid() const;
    /// Compact JSON of a record, keys in declaration order.
    template <class T>
    static std::string SerializeJSON(const T& data) {
        return engine::ToJson(data);
    }
    /// Writes text as the new save-file content, crash-safe; the core of Save.
    bool SaveText(std::string_view json);

    /// Test seam: called after each step of every save; a test throws from it to simulate a crash at that point.
    static void SetSaveStepHook(std::function<void(SaveStep)> hook);

private:
    std::optional<std::string> ReadSaveText() const;
    LoadOutcome TryLoadWith(const std::function<bool(const std::string&, std::string&)>& parse);
    /// Whether the pair on disk validates: at once when both files still carry the stamps of the pair this packer
    /// last wrote or loaded, else by reading and hashing them (IsHashValid).
    bool PairOnDiskValidates() const;
    /// Takes the stamps of the save pair on disk as those of a pair known to validate.
    void RememberValidPair();

    /// Stamps of the save and hash files of the last pair known to validate.
    std::optional<std::pair<engine::Files::Stamp, engine::Files::Stamp>> _validPair;
};

/// Front of a packer that the game's record holders expose.
class Processor {
public:
    virtual ~Processor() = default;
    /// The packer behind the processor; the base has none.
    virtual Packer* SaveFilePacker() { return nullptr; }

    /// Saves through the packer; false when there is none or the write failed.
    template <class T>
    bool Save(const T& data) {
        auto* packer = SaveFilePacker();
        return packer && packer->Save(data);
    }
    /// Loads through the packer (see Packer::Load).
    template <class T>
    std::unique_ptr<T> Load() {
        auto* packer = SaveFilePacker();
        return packer ? packer->Load<T>() : nullptr;
    }
    /// Loads the first valid pair through the packer (see Packer::TryLoad).
    template <class T>
    LoadOutcome TryLoad(std::unique_ptr<T>& out) {
        auto* packer = SaveFilePacker();
        return packer ? packer->TryLoad(out) : LoadOutcome::Missing;
    }
    /// Whether the pair on disk may be loaded.
    bool IsHashValid() {
        auto* packer = SaveFilePacker();
        return packer && packer->IsHashValid();
    }
};

}  // namespace Serialized
}  // namespace Quendal::Zorvik::IO
