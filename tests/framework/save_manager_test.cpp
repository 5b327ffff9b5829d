/*
 * Drives the save manager over real files in the harness's data folder and checks both the bytes
 * on disk and what the record owners get back. Owners register under a key, a changed one makes
 * Save write its whole group as one JSON container scrambled with the device id, and Load gives
 * each owner its text, or an empty text when there is none. A save with backup first turns a
 * readable main file into the backup, so several tests save twice to have both. The manager is one
 * shared instance, so the fixture resets it around each test and registers its records anew.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Application.h"
#include "engine/device/Device.h"
#include "framework/save/LoadGameDictionary.h"
#include "tests/framework/save_test_support.h"
#include "tests/support/Harness.h"

using Corvid::SaveGameManager;
using namespace savetest;
namespace fs = std::filesystem;

namespace {

struct SaveManagerTest : ::testing::Test {
    // Declared first, so it is built before the records and the manager reference and destroyed
    // after them.
    testsupport::Harness h;
    FakeRecord a{"alpha"};
    FakeRecord b{"beta"};
    SaveGameManager& mgr = SaveGameManager::I();

    void SetUp() override {
        mgr.Reset();
        // The order matters: records are written in the order of registration, alpha before beta.
        a.RegisterSaveData();
        b.RegisterSaveData();
    }
    // Makes the manager forget the records before the fixture destroys them.
    void TearDown() override { mgr.Reset(); }

    void SwitchDevice(const std::string& id) {
        // Changing the option is not enough: the device layer keeps the id it has read, so its
        // cache must be reset too.
        engine::Application::options().deviceId = id;
        engine::Device::ResetCache();
    }
};

TEST_F(SaveManagerTest, NothingChangedWritesNothing) {
    EXPECT_TRUE(mgr.Save(true, true, true));
    EXPECT_EQ(FileCount(Folder()), 0);
    // With files present, an idle save leaves both untouched.
    a.Change(1);
    ASSERT_TRUE(mgr.Save(true, true, true));
    a.Change(2);
    ASSERT_TRUE(mgr.Save(true, true, true));
    // The time is compared as well as the bytes, because rewriting the same content would leave
    // the bytes equal. The backup holds 1 and the main file 2, so an unwanted rotation would show
    // as a changed backup.
    auto mainTime = fs::last_write_time(MainPath());
    std::string mainBefore = ReadRaw(MainPath()), backupBefore = ReadRaw(BackupPath());
    EXPECT_TRUE(mgr.Save(true, true, true));
    EXPECT_EQ(ReadRaw(MainPath()), mainBefore);
    EXPECT_EQ(ReadRaw(BackupPath()), backupBefore);
    EXPECT_EQ(fs::last_write_time(MainPath()), mainTime);
}

TEST_F(SaveManagerTest, OneChangedWritesEveryRecordAndClearsEveryFlag) {
    b.value = 7;
    b.label = "kept";
    a.Change(3);
    // Beta now differs from its defaults but is not marked as changed. It must still be written,
    // because the new file replaces the old one as a whole and would otherwise lose it.
    b.changed = false;
    ASSERT_TRUE(mgr.Save(true, true, true));
    EXPECT_FALSE(a.changed);
    EXPECT_FALSE(b.changed);
    auto dict = Corvid::LoadGameDictionary::FromJson(ReadPlain(MainPath()));
    ASSERT_TRUE(dict);
    ASSERT_EQ(dict->Size(), 2u);
    EXPECT_EQ(dict->Pairs()[0].first, "alpha");
    EXPECT_EQ(dict->Pairs()[1].first, "beta");
    EXPECT_EQ(*dict->Find("beta"), R"({"value":7,"label":"kept"})");
}

TEST_F(SaveManagerTest, FileIsTheScrambledCompactContainerByteForByte) {
    a.Change(12);
    a.label = "caf\xc3\xa9 \"q\"";  // non-ASCII stays raw UTF-8, quotes are escaped twice
    b.value = -4;
    ASSERT_TRUE(mgr.Save(true, false, false));
    // Each record is itself JSON text stored as a string inside the container. A quote in the
    // label is therefore escaped once in the record and again in the container, which makes it
    // three backslashes and a quote.
    std::string expected =
        R"({"_keys":["alpha","beta"],"_values":["{\"value\":12,\"label\":\"caf)"
        "\xc3\xa9"
        R"( \\\"q\\\"\"}","{\"value\":-4,\"label\":\"none\"}"]})";
    std::string scrambled = expected;
    const std::string key = Corvid::Utility::GetUDID();
    // XOR with the device id, repeated over the whole text: with a key of 5 bytes, byte 7 is
    // combined with key byte 2. The scrambling is worked out here by hand, so a change to the file
    // format cannot pass unnoticed.
    for (size_t i = 0; i < scrambled.size(); ++i) scrambled[i] = static_cast<char>(scrambled[i] ^ key[i % key.size()]);
    EXPECT_EQ(ReadRaw(MainPath()), scrambled);
    EXPECT_EQ(ReadPlain(MainPath()), expected);
    // And it reads back into the same records.
    a.value = 0;
    a.label = "";
    // The fields of alpha were altered above, so the values checked next can only come from the
    // file.
    mgr.Load(true, true);
    EXPECT_EQ(a.value, 12);
    EXPECT_EQ(a.label, "caf\xc3\xa9 \"q\"");
    EXPECT_EQ(b.value, -4);
}

TEST_F(SaveManagerTest, ScrambleTwiceRestoresTheBytes) {
    // The length is given because the text starts with a zero byte, at which a plain C string
    // would end: 2 bytes, 10 letters and spaces, and 1 last byte make 13.
    std::string bytes("\x00\x01plain text\xff", 13);
    std::string copy = bytes;
    ASSERT_TRUE(SaveGameManager::Scramble(copy, "k3y"));
    EXPECT_NE(copy, bytes);
    // XOR with the same key undoes itself, so one function serves for both writing and reading.
    ASSERT_TRUE(SaveGameManager::Scramble(copy, "k3y"));
    EXPECT_EQ(copy, bytes);
}

TEST_F(SaveManagerTest, TwoBackedUpSavesKeepTheFirstAsBackup) {
    a.Change(1);
    ASSERT_TRUE(mgr.Save(true, true, true));
    // The first save finds no main file to turn into a backup. The second moves value 1 there and
    // writes 2 as the main file.
    EXPECT_FALSE(fs::exists(BackupPath()));
    a.Change(2);
    ASSERT_TRUE(mgr.Save(true, true, true));
    EXPECT_EQ(*Corvid::LoadGameDictionary::FromJson(ReadPlain(BackupPath()))->Find("alpha"),
              R"({"value":1,"label":"none"})");
    EXPECT_EQ(*Corvid::LoadGameDictionary::FromJson(ReadPlain(MainPath()))->Find("alpha"),
              R"({"value":2,"label":"none"})");
    // A save without backup replaces the main file and leaves the backup as it was.
    a.Change(3);
    ASSERT_TRUE(mgr.Save(true, false, false));
    EXPECT_EQ(*Corvid::LoadGameDictionary::FromJson(ReadPlain(BackupPath()))->Find("alpha"),
              R"({"value":1,"label":"none"})");
    EXPECT_EQ(*Corvid::LoadGameDictionary::FromJson(ReadPlain(MainPath()))->Find("alpha"),
              R"({"value":3,"label":"none"})");
    // No temporary file is left behind.
    EXPECT_EQ(FileCount(Folder()), 2);
}

TEST_F(SaveManagerTest, EmptyOptionalGroupNeverCreatesTheSecondFile) {
    a.Change(1);
    ASSERT_TRUE(mgr.Save(true, true, true));
    a.Change(2);
    ASSERT_TRUE(mgr.Save(true, true, true));
    mgr.Load(true, true);
    EXPECT_FALSE(fs::exists(Folder() + SaveGameManager::OPTIONAL_SAVE_NAME));
    EXPECT_FALSE(fs::exists(Folder() + "_" + SaveGameManager::OPTIONAL_SAVE_NAME));
}

TEST_F(SaveManagerTest, OptionalGroupGoesToTheSecondFile) {
    FakeRecord c{"gamma"};
    mgr.RegisterOptionalData("gamma", &c);
    c.Change(5);
    // Alpha and beta are registered but unchanged. Each group is judged by its own records, so
    // only the second file is written.
    ASSERT_TRUE(mgr.Save(true, true, true));
    EXPECT_FALSE(fs::exists(MainPath()));
    auto dict = Corvid::LoadGameDictionary::FromJson(ReadPlain(Folder() + SaveGameManager::OPTIONAL_SAVE_NAME));
    ASSERT_TRUE(dict);
    EXPECT_EQ(*dict->Find("gamma"), R"({"value":5,"label":"none"})");
}

TEST_F(SaveManagerTest, NoFileGivesEveryOwnerTheEmptyText) {
    a.value = 9;
    mgr.Load(true, true);
    // An owner without stored data is still called, once, with the empty text. That call is what
    // takes alpha from 9 back to its default; skipping it would leave the old value in place.
    EXPECT_EQ(a.received, std::vector<std::string>{""});
    EXPECT_EQ(b.received, std::vector<std::string>{""});
    EXPECT_EQ(a.value, 0);
}

TEST_F(SaveManagerTest, OnlyTheBackupPresentIsRead) {
    a.Change(1);
    ASSERT_TRUE(mgr.Save(true, true, true));
    a.Change(2);
    ASSERT_TRUE(mgr.Save(true, true, true));
    fs::remove(MainPath());
    mgr.Load(true, true);
    EXPECT_EQ(a.value, 1);
}

TEST_F(SaveManagerTest, FileOfAnotherDeviceLoadsDefaults) {
    a.Change(11);
    b.Change(12);
    ASSERT_TRUE(mgr.Save(true, true, true));
    // The id is also the key, so the file written under the first id no longer unscrambles to a
    // container. It is treated as unreadable, and the owners start from defaults.
    SwitchDevice("another-device-77");
    mgr.Load(true, true);
    EXPECT_EQ(a.received.back(), "");
    EXPECT_EQ(b.received.back(), "");
    EXPECT_EQ(a.value, 0);
    EXPECT_TRUE(h.log().Contains("cannot be read"));
}

TEST_F(SaveManagerTest, ContainerPairsByIndex) {
    FakeRecord c{"gamma"};
    c.RegisterSaveData();
    struct Case {
        const char* plain;
        std::vector<std::string> expected;  // alpha, beta, gamma
    };
    // The backslashes are meant literally, since raw strings do not process them: they are the
    // escapes a record needs inside the container. The expected texts below are the same records
    // without them.
    const std::string r1 = R"({\"value\":1,\"label\":\"x\"})";
    const std::string r2 = R"({\"value\":2,\"label\":\"y\"})";
    std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
        // "_values" shorter than "_keys": the keys without values get "".
        {R"({"_keys":["alpha","beta","gamma"],"_values":[")" + r1 + R"("]})",
         {R"({"value":1,"label":"x"})", "", ""}},
        // A key the file lacks gets ""; a key no owner registered is ignored.
        {R"({"_keys":["stranger","beta"],"_values":[")" + r1 + R"(",")" + r2 + R"("]})",
         {"", R"({"value":2,"label":"y"})", ""}},
        // A key stored twice keeps its last value.
        {R"({"_keys":["alpha","alpha"],"_values":[")" + r1 + R"(",")" + r2 + R"("]})",
         {R"({"value":2,"label":"y"})", "", ""}},
        // No "_values" at all.
        {R"({"_keys":["alpha"]})", {"", "", ""}},
    };
    for (auto& [plain, expected] : cases) {
        SCOPED_TRACE(plain);
        WritePlain(MainPath(), plain);
        mgr.Load(true, false);
        // The last entry is the one from this case, as received grows with each Load of the loop.
        EXPECT_EQ(a.received.back(), expected[0]);
        EXPECT_EQ(b.received.back(), expected[1]);
        EXPECT_EQ(c.received.back(), expected[2]);
    }
}

TEST_F(SaveManagerTest, KeyRegisteredAgainKeepsItsPositionWithTheNewOwner) {
    FakeRecord other{"alpha"};
    other.value = 42;
    mgr.RegisterMandatoryData("alpha", &other);
    // Set on the new owner, because it is the one the manager asks from now on. The value 42 in
    // the file shows that alpha's first owner, still at its default, is no longer read.
    other.changed = true;
    ASSERT_TRUE(mgr.Save(true, false, true));
    auto dict = Corvid::LoadGameDictionary::FromJson(ReadPlain(MainPath()));
    ASSERT_TRUE(dict);
    EXPECT_EQ(dict->Pairs()[0].first, "alpha");
    EXPECT_EQ(dict->Pairs()[0].second, R"({"value":42,"label":"none"})");
}

// ---- mended faults ----

TEST_F(SaveManagerTest, UnreadableMainFallsBackToTheBackupAndNeverReplacesIt) {
    a.Change(1);
    ASSERT_TRUE(mgr.Save(true, true, true));
    a.Change(2);
    ASSERT_TRUE(mgr.Save(true, true, true));  // main 2, backup 1
    // Two kinds of damage: bytes that do not unscramble to a container, and an empty file such as
    // an interrupted write can leave. The second round also starts from backup 1, because the
    // first did not rotate the damaged file.
    for (const char* damage : {"\x01\x02garbage", ""}) {
        SCOPED_TRACE(damage);
        // Drops whatever the manager has learned about its files, so each round meets the damage
        // as a new run would.
        mgr.Reset();
        a.RegisterSaveData();
        b.RegisterSaveData();
        WriteRaw(MainPath(), damage);
        std::string backupBefore = ReadRaw(BackupPath());
        mgr.Load(true, true);
        EXPECT_EQ(a.value, 1);
        // The next backed-up save replaces the damaged main file but keeps the good backup.
        a.Change(5);
        ASSERT_TRUE(mgr.Save(true, true, true));
        // Rotating here would put the damaged file over the only good copy.
        EXPECT_EQ(ReadRaw(BackupPath()), backupBefore);
        mgr.Load(true, true);
        EXPECT_EQ(a.value, 5);
    }
}

TEST_F(SaveManagerTest, UnreadableMainIsNotRotatedEvenWithoutALoad) {
    a.Change(1);
    ASSERT_TRUE(mgr.Save(true, true, true));
    a.Change(2);
    ASSERT_TRUE(mgr.Save(true, true, true));
    // After this reset there is no Load, so the manager has not yet seen that the main file is
    // bad. Save must find out for itself before it rotates.
    mgr.Reset();
    a.RegisterSaveData();
    WriteRaw(MainPath(), "not a save");
    std::string backupBefore = ReadRaw(BackupPath());
    a.Change(3);
    ASSERT_TRUE(mgr.Save(true, true, true));
    EXPECT_EQ(ReadRaw(BackupPath()), backupBefore);
}

TEST_F(SaveManagerTest, FailedWriteIsRetriedAtTheNextSave) {
    a.Change(1);
    // A folder in the temporary file's place makes the write fail (even for root).
    const std::string blocker = MainPath() + SaveGameManager::TEMP_SUFFIX;
    fs::create_directory(blocker);
    EXPECT_FALSE(mgr.Save(true, true, true));
    EXPECT_TRUE(h.log().Contains("[SaveGameManager] cannot open"));
    // The flag is cleared although nothing reached the disk. The manager itself has to remember
    // the failed write, or the change would be lost at the next save, when no record is marked.
    EXPECT_FALSE(a.changed);
    EXPECT_FALSE(fs::exists(MainPath()));
    // With the folder gone the temporary file can be created again.
    fs::remove(blocker);
    EXPECT_TRUE(mgr.Save(true, true, true));  // nothing changed since, yet it writes
    mgr.Load(true, true);
    EXPECT_EQ(a.value, 1);
    // Once written, an idle save writes nothing again.
    auto time = fs::last_write_time(MainPath());
    EXPECT_TRUE(mgr.Save(true, true, true));
    EXPECT_EQ(fs::last_write_time(MainPath()), time);
}

TEST_F(SaveManagerTest, FailingRecordIsLoggedAndRetried) {
    a.Change(1);
    b.throwOnGetData = true;
    // One record that cannot give its data stops the whole file: a container without beta would
    // silently drop its stored values.
    EXPECT_FALSE(mgr.Save(true, true, true));
    EXPECT_TRUE(h.log().Contains("not saved: record refused"));
    EXPECT_FALSE(fs::exists(MainPath()));
    b.throwOnGetData = false;
    // No record changes between the two calls, so this write happens only because the failed one
    // is still owed.
    EXPECT_TRUE(mgr.Save(true, true, true));
    EXPECT_TRUE(fs::exists(MainPath()));
}

TEST_F(SaveManagerTest, FailingSetDataStartsThatOwnerFromDefaultsOnly) {
    FakeRecord c{"gamma"};
    c.RegisterSaveData();
    a.Change(1);
    b.Change(2);
    c.Change(3);
    ASSERT_TRUE(mgr.Save(true, true, true));
    // Alpha comes first in the file, so its failure would also stop beta and gamma if the error
    // left the loop over the owners. Instead alpha is called again with the empty text and ends at
    // 0, while the others keep 2 and 3.
    a.throwOnSetData = true;
    mgr.Load(true, true);
    EXPECT_EQ(a.received.back(), "");
    EXPECT_EQ(a.value, 0);
    EXPECT_EQ(b.value, 2);
    EXPECT_EQ(c.value, 3);
    EXPECT_EQ(h.log().Count("record \"alpha\" could not be restored (bad record)"), 1);
}

TEST_F(SaveManagerTest, EmptyDeviceIdFailsInAnOrderlyWay) {
    std::string bytes = "abc";
    // An empty key has no byte to combine with, and taking an index modulo its length would divide
    // by zero. The call refuses and leaves the text as it was.
    EXPECT_FALSE(SaveGameManager::Scramble(bytes, ""));
    EXPECT_EQ(bytes, "abc");
    EXPECT_FALSE(SaveGameManager::WriteSaveFile(Folder(), "somefile", "{}", true, true, "", false));
    // The refusal comes before the file is opened, so not even an empty one is left.
    EXPECT_FALSE(fs::exists(Folder() + "somefile"));
    EXPECT_TRUE(h.log().Contains("cannot write " + Folder() + "somefile: the device id is empty"));
    // The file has to exist, so that the read fails because of the id and not because there is
    // nothing to read.
    WriteRaw(Folder() + "somefile", "{}");
    EXPECT_FALSE(SaveGameManager::ReadSaveFile(Folder(), "somefile", ""));
    EXPECT_TRUE(h.log().Contains("cannot read " + Folder() + "somefile: the device id is empty"));
}

}  // namespace

namespace {

// The save folder and the cipher key follow the device layer when a test switches them.
TEST(SaveLocationTest, FolderAndDeviceIdFollowTheDevice) {
    // Declared outside the block because they must outlive the first harness, whose values they
    // keep for comparison.
    std::string firstFolder, firstId;
    {
        // The block ends this harness before the second is built, so the two never share the
        // process-wide settings.
        testsupport::Harness h;
        firstFolder = Corvid::Utility::GetSavePath();
        firstId = Corvid::Utility::GetUDID();
        EXPECT_EQ(firstFolder, h.dataDir() + "/");
    }
    testsupport::Harness h;
    engine::Application::options().deviceId = "second-device";
    engine::Device::ResetCache();
    EXPECT_EQ(Corvid::Utility::GetSavePath(), h.dataDir() + "/");
    // Each harness has its own data folder; an equal path would mean that the first one had been
    // remembered.
    EXPECT_NE(Corvid::Utility::GetSavePath(), firstFolder);
    EXPECT_EQ(Corvid::Utility::GetUDID(), "second-device");
}

}  // namespace
