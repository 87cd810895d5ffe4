/*
 * Checks that a JSON record survives being written as a data file plus a hash file, with one
 * earlier valid pair kept as backup and rejected pairs renamed with a numbered ".bad" suffix. The
 * fixture points the data folder at a temporary directory; tests then save through the packer,
 * spoil files on disk or throw from the save-step hook, and load again to see which value comes
 * back. The hook and the data folder are static state that outlives a test, so the fixture's
 * destructor puts both back.
 */
#include "core/io/SaveFile.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "core/io/Packers.h"
#include "engine/io/DataFolder.h"
#include "engine/io/Files.h"
#include "engine/io/Log.h"
#include "testing/TempDir.h"

namespace {

using engine::Files;
using Quendal::Zorvik::IO::SaveFile;
using Quendal::Zorvik::IO::Serialized::LoadOutcome;
using Quendal::Zorvik::IO::Serialized::Packer;
using Quendal::Zorvik::IO::Serialized::SaveStep;

// The defaults matter: Sample{7} leaves text at "x", which is why the expected JSON literals below
// end in "text":"x".
struct Sample {
    int value = 0;
    std::string text = "x";
    // The order given here is the order of the keys in the JSON that the tests compare character
    // by character.
    ENGINE_FIELDS(Sample, value, text)
};

// A type of its own lets EXPECT_THROW tell the simulated crash from a real failure inside Save.
// Save has to let it through; unlike a killed process, the throw still runs destructors on its way
// out.
struct CrashAt : std::runtime_error {
    CrashAt() : std::runtime_error("simulated crash") {}
};

class SaveFileTest : public ::testing::Test {
protected:
    // Members are built before this body runs, so _packer exists before the folder is set. Tests
    // that look for its files under _dir rely on it asking for the folder when it is used, not
    // when it is constructed.
    SaveFileTest() { engine::DataFolder::SetPath(_dir.Path()); }
    ~SaveFileTest() override {
        // A test that ends early on a failed ASSERT could leave its hook installed, and that hook
        // would then throw inside the next test's saves.
        Packer::SetSaveStepHook(nullptr);
        engine::DataFolder::ResetPath();
    }

    // An absent file reads as "<missing>", so a comparison with expected content fails with a
    // readable message instead of accessing an empty optional.
    std::string Read(const std::filesystem::path& path) { return Files::ReadAllText(path).value_or("<missing>"); }
    // Loads from either the save file or its backup count alike; tests tell them apart by the
    // value. The saved values are positive, so -1 can only mean that nothing loaded.
    int LoadedValue() {
        std::unique_ptr<Sample> loaded;
        const auto outcome = _packer.TryLoad(loaded);
        if (outcome != LoadOutcome::Loaded && outcome != LoadOutcome::LoadedBackup) return -1;
        return loaded->value;
    }

    engine::test::TempDir _dir{"saves-test"};
    engine::CapturingLogSink _log;
    IO::Packers::Packer _packer{"rec"};
};

TEST_F(SaveFileTest, SeparatorIsTwelveCharactersOfThirtyBytes) {
    int codePoints = 0;
    // Counts UTF-8 characters by skipping continuation bytes, whose top bits are 10. For "é" (C3
    // A9), C3 counts and A9 does not, giving one character from two bytes.
    for (unsigned char c : SaveFile::Separator) codePoints += (c & 0xC0) != 0x80;
    EXPECT_EQ(codePoints, 12);
    EXPECT_EQ(SaveFile::Separator.size(), 30u);
    EXPECT_EQ(IO::Packers::SALT.size(), 32u);
}

TEST_F(SaveFileTest, SaveWritesCompactJsonAndItsHashThenLoadsItBack) {
    ASSERT_TRUE(_packer.Save(Sample{7, "hé"}));
    const std::string json = Read(_dir / "rec.crv.d");
    EXPECT_EQ(json, R"({"value":7,"text":"hé"})");
    EXPECT_EQ(Read(_dir / "rec.crv.d.hsh"), _packer.GetHash(json));
    // A SHA-256 digest has 32 bytes, written as two hex digits each.
    EXPECT_EQ(Read(_dir / "rec.crv.d.hsh").size(), 64u);
    EXPECT_TRUE(_packer.IsHashValid());
    auto loaded = _packer.Load<Sample>();
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->value, 7);
    EXPECT_EQ(loaded->text, "hé");
    // The first save has no earlier pair to keep.
    EXPECT_FALSE(Files::Exists(_packer.BackupFilePath()));
    EXPECT_FALSE(Files::Exists(_dir / "rec.crv.d.tmp"));
}

// The record name takes no part in the hash: the input is the text, then the separator, then the
// salt. Changing that order or either constant would make existing hash files stop matching.
TEST_F(SaveFileTest, TheSameTextHashesTheSameForEverySaveFile) {
    IO::Packers::Packer other("usr");
    EXPECT_EQ(_packer.GetHash("{}"), other.GetHash("{}"));
    EXPECT_EQ(_packer.GetHash("{}"),
              SaveFile::PackerBase::Sha256Sum(std::string("{}") + std::string(SaveFile::Separator) +
                                              std::string(IO::Packers::SALT)));
}

TEST_F(SaveFileTest, EditedOrIncompletePairsDoNotValidate) {
    struct Case {
        const char* what;
        // Plain function pointers suffice because the lambdas capture nothing; their auto&
        // parameters deduce to const paths.
        void (*spoil)(const std::filesystem::path& data, const std::filesystem::path& hash);
    };
    const Case cases[] = {
            {"one character of the JSON changed",
             [](auto& data, auto&) { Files::WriteAllText(data, R"({"value":8,"text":"x"})"); }},
            {"a line break after the hash",
             [](auto&, auto& hash) { Files::WriteAllText(hash, Files::ReadAllText(hash).value() + "\n"); }},
            {"upper-case hash digits",
             [](auto&, auto& hash) {
                 std::string h = Files::ReadAllText(hash).value();
                 // The cast to unsigned char is needed because toupper is undefined for negative
                 // char values.
                 for (char& c : h) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
                 Files::WriteAllText(hash, h);
             }},
            {"hash file deleted", [](auto&, auto& hash) { Files::Delete(hash); }},
            {"save file deleted", [](auto& data, auto&) { Files::Delete(data); }},
    };
    for (const auto& c : cases) {
        _packer.Delete();
        ASSERT_TRUE(_packer.Save(Sample{7}));
        c.spoil(_packer.SaveFilePath(), _packer.HashFilePath());
        EXPECT_FALSE(_packer.IsHashValid()) << c.what;
    }
    // Without its save file there is nothing to load.
    EXPECT_EQ(_packer.Load<Sample>(), nullptr);
}

TEST_F(SaveFileTest, DeleteRemovesThePairAndItsBackupAndIgnoresMissingFiles) {
    // With nothing saved yet, this call must pass quietly over the absent files.
    _packer.Delete();
    ASSERT_TRUE(_packer.Save(Sample{1}));
    ASSERT_TRUE(_packer.Save(Sample{2}));
    ASSERT_TRUE(Files::Exists(_packer.BackupFilePath()));
    _packer.Delete();
    EXPECT_TRUE(std::filesystem::is_empty(_dir.Path()));
}

TEST_F(SaveFileTest, ASecondSaveKeepsThePreviousValidPairAsBackup) {
    ASSERT_TRUE(_packer.Save(Sample{1}));
    ASSERT_TRUE(_packer.Save(Sample{2}));
    EXPECT_EQ(Read(_packer.BackupFilePath()), R"({"value":1,"text":"x"})");
    EXPECT_EQ(Read(_packer.BackupHashFilePath()), _packer.GetHash(R"({"value":1,"text":"x"})"));
    EXPECT_EQ(LoadedValue(), 2);
}

TEST_F(SaveFileTest, TheBackupSharesNoBytesWithTheSaveFileItWasTakenFrom) {
    // The backup takes the previous files without copying them: an edit of the save file in place afterwards must
    // still leave the backup as it was.
    ASSERT_TRUE(_packer.Save(Sample{1}));
    ASSERT_TRUE(_packer.Save(Sample{2}));
    // By now the backup is replacing an older one: it held 1 after the second save and must hold 2
    // after this one.
    ASSERT_TRUE(_packer.Save(Sample{3}));
    Files::WriteAllText(_packer.SaveFilePath(), R"({"value":999,"text":"x"})");
    Files::WriteAllText(_packer.HashFilePath(), "edited");
    EXPECT_EQ(Read(_packer.BackupFilePath()), R"({"value":2,"text":"x"})");
    EXPECT_EQ(Read(_packer.BackupHashFilePath()), _packer.GetHash(R"({"value":2,"text":"x"})"));
    EXPECT_EQ(LoadedValue(), 2);
}

// Up to DataRenamed the new pair is incomplete, so 2 must still load; once HashRenamed is reached,
// data and hash agree and 3 counts as saved.
TEST_F(SaveFileTest, ACrashAtAnyStepLosesAtMostTheLastChange) {
    // Each row: where the third save (value 3) dies, and what the next load must find.
    struct Case {
        SaveStep step;
        int expected;
    };
    const Case cases[] = {
            {SaveStep::TempDataWritten, 2},   {SaveStep::TempHashWritten, 2}, {SaveStep::BackupDataWritten, 2},
            {SaveStep::BackupHashWritten, 2}, {SaveStep::DataRenamed, 2},     {SaveStep::HashRenamed, 3},
    };
    for (const auto& c : cases) {
        _packer.Delete();
        ASSERT_TRUE(_packer.Save(Sample{1}));
        ASSERT_TRUE(_packer.Save(Sample{2}));
        Packer::SetSaveStepHook([&](SaveStep step) {
            if (step == c.step) throw CrashAt();
        });
        EXPECT_THROW(_packer.Save(Sample{3}), CrashAt);
        // The hook must go before the save of 4, which would otherwise throw at the same step, and
        // before c, which it captures by reference, goes out of scope.
        Packer::SetSaveStepHook(nullptr);
        EXPECT_EQ(LoadedValue(), c.expected) << "crash after step " << static_cast<int>(c.step);
        // The load takes away the temporaries the crash left.
        EXPECT_FALSE(Files::Exists(_dir / "rec.crv.d.tmp"));
        EXPECT_FALSE(Files::Exists(_dir / "rec.crv.d.hsh.tmp"));
        // A later save repairs everything and keeps history going.
        ASSERT_TRUE(_packer.Save(Sample{4}));
        EXPECT_EQ(LoadedValue(), 4);
    }
}

TEST_F(SaveFileTest, ACrashDuringTheFirstSaveLeavesNothingToLoad) {
    Packer::SetSaveStepHook([](SaveStep step) {
        if (step == SaveStep::DataRenamed) throw CrashAt();
    });
    EXPECT_THROW(_packer.Save(Sample{1}), CrashAt);
    Packer::SetSaveStepHook(nullptr);
    std::unique_ptr<Sample> loaded;
    // The data file arrived without its hash and no backup exists yet. That is Rejected, not
    // Missing, because a file was found and had to be set aside.
    EXPECT_EQ(_packer.TryLoad(loaded), LoadOutcome::Rejected);
    EXPECT_EQ(loaded, nullptr);
    EXPECT_TRUE(Files::Exists(_dir / "rec.crv.d.bad1"));
}

TEST_F(SaveFileTest, ATamperedPairIsKeptAsideAndTheBackupLoads) {
    ASSERT_TRUE(_packer.Save(Sample{1}));
    ASSERT_TRUE(_packer.Save(Sample{2}));
    Files::WriteAllText(_packer.SaveFilePath(), R"({"value":999,"text":"x"})");
    EXPECT_EQ(LoadedValue(), 1);
    EXPECT_EQ(Read(_dir / "rec.crv.d.bad1"), R"({"value":999,"text":"x"})");
    EXPECT_TRUE(Files::Exists(_dir / "rec.crv.d.hsh.bad1"));
    // The backup is loaded from where it lies and is not moved into the save file's place, which
    // stays empty until the next save.
    EXPECT_FALSE(Files::Exists(_packer.SaveFilePath()));
    EXPECT_TRUE(_log.Contains(engine::LogType::Warning, "rec.crv.d was rejected: its hash does not match"));
    EXPECT_TRUE(_log.Contains(engine::LogType::Warning, "loaded its backup rec.crv.d.bak"));
}

TEST_F(SaveFileTest, AValidHashOverBadJsonIsKeptAsideToo) {
    // A number beyond a double and a document nested too deep are as damaged as broken text.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    // Hashes are computed over the bad text itself, so the hash check passes and the rejection
    // must come from reading the JSON. "[1,2]" is well-formed but no object, and 1e400 exceeds the
    // largest double, about 1.8e308.
    for (const std::string& bad :
         {std::string("{\"value\":"), std::string("[1,2]"), std::string(""), std::string(R"({"value":1e400})"), deep}) {
        _packer.Delete();
        Files::WriteAllText(_packer.SaveFilePath(), bad);
        Files::WriteAllText(_packer.HashFilePath(), _packer.GetHash(bad));
        ASSERT_TRUE(_packer.IsHashValid());
        std::unique_ptr<Sample> loaded;
        EXPECT_EQ(_packer.TryLoad(loaded), LoadOutcome::Rejected) << bad.substr(0, 20);
        EXPECT_EQ(loaded, nullptr);
        EXPECT_TRUE(_log.Contains(engine::LogType::Warning, "its JSON does not parse")) << bad.substr(0, 20);
        EXPECT_FALSE(Files::Exists(_packer.SaveFilePath()));
    }
    // Every rejected pair keeps its own name: nothing was overwritten.
    EXPECT_TRUE(Files::Exists(_dir / "rec.crv.d.bad1"));
    EXPECT_TRUE(Files::Exists(_dir / "rec.crv.d.bad2"));
    EXPECT_TRUE(Files::Exists(_dir / "rec.crv.d.bad3"));
    EXPECT_TRUE(Files::Exists(_dir / "rec.crv.d.bad5"));
}

TEST_F(SaveFileTest, OnlyTheNewestFiveSetAsidePairsStay) {
    for (int i = 1; i <= 8; ++i) {
        Files::WriteAllText(_packer.SaveFilePath(), "torn " + std::to_string(i));
        Files::WriteAllText(_packer.HashFilePath(), "0");
        std::unique_ptr<Sample> loaded;
        ASSERT_EQ(_packer.TryLoad(loaded), LoadOutcome::Rejected);
    }
    for (int n = 1; n <= 8; ++n) {
        const std::string suffix = ".bad" + std::to_string(n);
        // Eight rejections with five kept leave numbers 4 to 8, so 1, 2 and 3 must be gone for
        // both files of the pair.
        EXPECT_EQ(Files::Exists(_dir / ("rec.crv.d" + suffix)), n > 3) << n;
        EXPECT_EQ(Files::Exists(_dir / ("rec.crv.d.hsh" + suffix)), n > 3) << n;
    }
    EXPECT_EQ(Read(_dir / "rec.crv.d.bad8"), "torn 8") << "numbers go on past the removed ones";
    EXPECT_TRUE(_log.Contains(engine::LogType::Log, "Removed 1 older set-aside pairs of rec.crv.d; the newest 5 stay"));
    // A lone hash file set aside counts as a pair too; other files beside them are left alone.
    Files::WriteAllText(_dir / "rec.crv.d.bad9.note", "mine");
    // The save file was already set aside by the last load, so this hash stands alone. It takes
    // number 9 despite the note's similar name, and pushes out number 4.
    Files::WriteAllText(_packer.HashFilePath(), "0");
    std::unique_ptr<Sample> loaded;
    ASSERT_EQ(_packer.TryLoad(loaded), LoadOutcome::Rejected);
    EXPECT_TRUE(Files::Exists(_dir / "rec.crv.d.hsh.bad9"));
    EXPECT_FALSE(Files::Exists(_dir / "rec.crv.d.bad4"));
    EXPECT_TRUE(Files::Exists(_dir / "rec.crv.d.bad9.note"));
}

TEST_F(SaveFileTest, ASaveAfterARejectedPairDoesNotOverwriteTheGoodBackup) {
    ASSERT_TRUE(_packer.Save(Sample{1}));
    ASSERT_TRUE(_packer.Save(Sample{2}));
    Files::WriteAllText(_packer.SaveFilePath(), "garbage");
    // No load in between: the invalid pair must not become the backup.
    ASSERT_TRUE(_packer.Save(Sample{3}));
    // Save checks the current pair before letting it replace the backup. The garbage fails that
    // check, so the backup stays at 1 while the new pair holds 3.
    EXPECT_EQ(Read(_packer.BackupFilePath()), R"({"value":1,"text":"x"})");
    EXPECT_EQ(LoadedValue(), 3);
}

TEST_F(SaveFileTest, MissingPairsLoadNothingSilently) {
    std::unique_ptr<Sample> loaded;
    // No files at all is an ordinary state, such as before a first save, so it has its own outcome
    // and logs no warning.
    EXPECT_EQ(_packer.TryLoad(loaded), LoadOutcome::Missing);
    EXPECT_EQ(_log.Count(engine::LogType::Warning), 0u);
}

}  // namespace
