#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "core/io/SaveFile.h"

namespace IO {

/// The game's six save files: names, the common extension and the common salt.
class Packers {
public:
    /// Extension of every save file.
    static constexpr std::string_view EXTENSION = ".crv.d";
    /// Salt of every save file's hash. Not a secret: it is part of the file format, and files written under
    /// another salt never validate, so it never changes.
    static constexpr std::string_view SALT = "43cb69131f61ce1331f323f6815a80ae";

    /// Packer of one game save file.
    class Packer : public Quendal::Zorvik::IO::Serialized::Packer {
    public:
        /// A packer for "<fileName>.crv.d".
        explicit Packer(std::string fileName) : _name(std::move(fileName)) {}
        std::string FileName() const override { return _name; }
        std::string Extension() const override { return std::string(EXTENSION); }
        std::string Salt() const override { return std::string(SALT); }
        Quendal::Zorvik::IO::Serialized::SerializationType SaveFileSerializationType() const override { return _type; }
        void SetSaveFileSerializationType(Quendal::Zorvik::IO::Serialized::SerializationType type) override {
            _type = type;
        }

    private:
        std::string _name;
        Quendal::Zorvik::IO::Serialized::SerializationType _type =
                Quendal::Zorvik::IO::Serialized::SerializationType::JSON;
    };

    /// Processor of one game save file; makes its packer on first use and keeps it.
    class Processor : public Quendal::Zorvik::IO::Serialized::Processor {
    public:
        /// A processor for "<fileName>.crv.d".
        explicit Processor(std::string fileName) : _name(std::move(fileName)) {}
        Packer* SaveFilePacker() override {
            if (!_packer) _packer = std::make_unique<Packer>(_name);
            return _packer.get();
        }

    private:
        std::string _name;
        std::unique_ptr<Packer> _packer;
    };

    /// "usr": the user record.
    struct User {
        static Processor& SaveGameProcessor();
    };
    /// "set": the settings record.
    struct Settings {
        static Processor& SaveGameProcessor();
    };
    /// "pro": the progress record.
    struct Progress {
        static Processor& SaveGameProcessor();
    };
    /// "md": the metadata record.
    struct Metadata {
        static Processor& SaveGameProcessor();
    };
    /// "ads": the interstitial counter.
    struct AdCounters {
        static Processor& SaveGameProcessor();
    };
    /// "tutorial": the tutorial flags.
    struct Tutorials {
        static Processor& SaveGameProcessor();
    };
};

}  // namespace IO
