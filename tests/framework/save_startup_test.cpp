// Damaged and odd save folders, each run through a real start-up of the game: the game starts,
// shows the best copy of the progress that was on the disk (the main file's when it loaded
// cleanly, else the backup's, else the defaults), and after the next autosave that copy still
// lies in at least one file.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <optional>

#include "engine/core/Engine.h"
#include "framework/Utility.h"
#include "framework/save/LoadGameDictionary.h"
#include "framework/save/SaveGameManager.h"
#include "game/GameManager.h"
#include "game/daily/DailyTaskManager.h"
#include "game/data/GameData.h"
#include "menus/MainMenu.h"
#include "tests/framework/save_test_support.h"
#include "tests/support/GameBoot.h"

using Corvid::LoadGameDictionary;
using Corvid::SaveGameManager;
using namespace savetest;
namespace fs = std::filesystem;

namespace {

constexpr int kMainCoins = 2222;    // the main file's progress
constexpr int kBackupCoins = 1111;  // the backup's (one save older)
constexpr int kBackupMissionProgress = 7;

// A save folder as a case lays it out before the start-up.
struct Layout {
    LoadGameDictionary main, backup;
    std::string key;  // the device id the files are scrambled with
    bool writeMain = true, writeBackup = true;
    std::optional<std::string> mainPlain;  // written in place of main's container when set
};

std::string Record(const LoadGameDictionary& d, const char* key) {
    return *d.Find(key);
}

// The record with one member replaced by raw JSON text (which may be invalid JSON).
std::string WithMember(const std::string& record, const std::string& member, const std::string& rawValue) {
    auto j = nlohmann::ordered_json::parse(record);
    j[member] = "@@";
    std::string text = j.dump();
    return text.replace(text.find("\"@@\""), 4, rawValue);
}

void Replace(std::string& text, const std::string& from, const std::string& to) {
    auto at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
}

void WriteScrambled(const std::string& path, std::string plain, const std::string& key) {
    SaveGameManager::Scramble(plain, key);
    WriteRaw(path, plain);
}

// The SaveGameData record stored in a file of the folder, if the file decodes with this device's id.
std::optional<nlohmann::json> StoredGameData(const std::string& path) {
    if (!fs::is_regular_file(path)) return std::nullopt;
    auto dict = LoadGameDictionary::FromJson(ReadPlain(path));
    if (!dict || !dict->Find("SaveGameData")) return std::nullopt;
    auto record = nlohmann::json::parse(*dict->Find("SaveGameData"), nullptr, false);
    if (!record.is_object()) return std::nullopt;
    return record;
}

bool SomeFileHoldsCoins(int coins) {
    for (const std::string& path : {MainPath(), BackupPath()})
        if (auto r = StoredGameData(path); r && r->value("SoftCurrency", -1) == coins) return true;
    return false;
}

std::vector<std::string> KeptAside(const std::string& path) {
    std::vector<std::string> kept;
    const std::string prefix = fs::path(path).filename().string() + SaveGameManager::KEPT_SUFFIX;
    for (auto& e : fs::directory_iterator(Folder()))
        if (e.path().filename().string().rfind(prefix, 0) == 0) kept.push_back(e.path().string());
    return kept;
}

struct SaveStartupTest : ::testing::Test {
    testsupport::Harness h;
    LoadGameDictionary realMain, realBackup;

    void TearDown() override { testsupport::ResetGameProcessState(); }

    void Restart() {
        engine::Engine::Reset();
        engine::Engine::SetPlatform(&h.platform());
    }
    void ClearFolder() {
        for (auto& e : fs::directory_iterator(Folder())) fs::remove_all(e.path());
    }
    bool BootToMainMenu() {
        return testsupport::BootGame(h) && h.StepUntil([] { return obol::MainMenu::HasVisitMainMenu; }, 120) &&
               testsupport::StayOnTheMenus(h);
    }

    // A real game writes the two files: the backup with 1111 coins, the main file with 2222.
    void SetUp() override {
        ASSERT_TRUE(BootToMainMenu());
        auto& gd = obol::GameData::I();
        gd.AddSoftCurrency(kBackupCoins - gd.GetSoftCurrency());
        ASSERT_TRUE(SaveGameManager::I().Save(true, true, true));
        gd.AddSoftCurrency(kMainCoins - kBackupCoins);
        ASSERT_TRUE(SaveGameManager::I().Save(true, true, true));
        realMain = *LoadGameDictionary::FromJson(ReadPlain(MainPath()));
        realBackup = *LoadGameDictionary::FromJson(ReadPlain(BackupPath()));
        // The backup also carries daily-mission progress, to tell its copy of that record apart.
        auto daily = nlohmann::ordered_json::parse(Record(realBackup, "dailytask"));
        daily["DailyMissionProgress"] = {{"_keys", {1}}, {"_values", {kBackupMissionProgress}}};
        realBackup.Set("dailytask", daily.dump());
        Restart();
    }

    void Lay(const Layout& f) {
        ClearFolder();
        if (f.writeMain) WriteScrambled(MainPath(), f.mainPlain.value_or(f.main.ToJson()), f.key);
        if (f.writeBackup) WriteScrambled(BackupPath(), f.backup.ToJson(), f.key);
    }
};

struct Case {
    const char* name;
    std::function<void(Layout&)> damage;  // edits the folder before it is written
    int coinsShown;                       // the best copy: what the start-up must show
    const char* logged;                   // what the log says by the first autosave ("" = no save problem)
    std::function<void(const std::string& folder)> onDisk = nullptr;  // after the files are written
    std::function<void(SaveStartupTest&)> check = nullptr;            // after the first autosave
};

TEST_F(SaveStartupTest, EveryDamagedFolderStartsWithTheBestCopyAndKeepsIt) {
    auto gameData = [](Layout& f, std::string text) { f.main.Set("SaveGameData", std::move(text)); };
    auto mainGameData = [&](Layout& f) { return Record(f.main, "SaveGameData"); };
    const std::vector<Case> cases = {
        {"a clean main file is loaded", [](Layout&) {}, kMainCoins, ""},
        {"a changed byte in a member name of the record",
         [&](Layout& f) {
             std::string r = mainGameData(f);
             Replace(r, "\"SoftCurrency\"", "\"SoftCurrencz\"");
             gameData(f, r);
         },
         kBackupCoins, "is damaged (not a record of its kind"},
        {"a changed byte that breaks the record's JSON",
         [&](Layout& f) {
             std::string r = mainGameData(f);
             Replace(r, "\"SoftCurrency\":", "\"SoftCurrency\";");
             gameData(f, r);
         },
         kBackupCoins, "is damaged (not JSON); its copy in the backup is used"},
        {"the record is an array", [&](Layout& f) { gameData(f, "[1,2,3]"); }, kBackupCoins,
         "is damaged (not a JSON object); its copy in the backup is used"},
        {"the record is {}", [&](Layout& f) { gameData(f, "{}"); }, kBackupCoins,
         "is damaged (not a record of its kind: {})"},
        {"NaN in a field",
         [&](Layout& f) { gameData(f, WithMember(mainGameData(f), "HardCurrency", "NaN")); }, kBackupCoins,
         "is damaged (not JSON)"},
        {"Infinity in a field",
         [&](Layout& f) { gameData(f, WithMember(mainGameData(f), "HardCurrency", "Infinity")); },
         kBackupCoins, "is damaged (not JSON)"},
        {"1e400 in a field",
         [&](Layout& f) { gameData(f, WithMember(mainGameData(f), "HardCurrency", "1e400")); }, kBackupCoins,
         "is damaged (not JSON)"},
        {"a lone surrogate escape in a string",
         [&](Layout& f) { gameData(f, WithMember(mainGameData(f), "NextCasinoTime", R"("\ud800")")); },
         kBackupCoins, "is damaged (not JSON)"},
        {"80,000 nested arrays in a field",
         [&](Layout& f) {
             gameData(f, WithMember(mainGameData(f), "UnlockedFighter",
                                    std::string(80000, '[') + std::string(80000, ']')));
         },
         kBackupCoins, "is damaged (nested too deeply)"},
        {"a container without \"_keys\"",
         [](Layout& f) {
             std::string plain = f.main.ToJson();
             Replace(plain, "\"_keys\"", "\"_kays\"");
             f.mainPlain = plain;
         },
         kBackupCoins, "cannot be read; loaded its backup"},
        {"fewer \"_values\" than \"_keys\"",
         [](Layout& f) {
             auto j = nlohmann::ordered_json::parse(f.main.ToJson());
             j["_values"].erase(j["_values"].size() - 1);  // "SaveGameData" is the last key
             f.mainPlain = j.dump();
         },
         kBackupCoins, "is damaged (its key has no value); its copy in the backup is used"},
        {"a damaged record of another owner",
         [](Layout& f) { f.main.Set("dailytask", R"({"SAVE_VERSION":1,"CurrentDay":[}")"); }, kMainCoins,
         "record \"dailytask\" of", nullptr,
         [](SaveStartupTest&) {
             EXPECT_EQ(obol::DailyTaskManager::I().GetMissionProgress(1), kBackupMissionProgress);
         }},
        {"a damaged record without any intact copy is read as far as it goes",
         [&](Layout& f) {
             std::string r = mainGameData(f);
             Replace(r, "\"WinRecord\"", "\"WinRecorf\"");
             gameData(f, r);
             f.writeBackup = false;
         },
         kMainCoins, "has no intact copy; it is read as far as it goes", nullptr,
         [](SaveStartupTest&) {
             // The damaged file itself is kept before the autosave writes over it.
             ASSERT_EQ(KeptAside(MainPath()).size(), 1u);
             auto kept = LoadGameDictionary::FromJson(ReadPlain(KeptAside(MainPath())[0]));
             ASSERT_TRUE(kept);
             EXPECT_NE(kept->Find("SaveGameData")->find("WinRecorf"), std::string::npos);
         }},
        {"a saved integer above the 64-bit range reads as the field's default",
         [&](Layout& f) { gameData(f, WithMember(mainGameData(f), "TutorialStep", "18446744073709551614")); },
         kMainCoins, "stored TutorialStep is invalid (18446744073709551614); read as 0", nullptr,
         [](SaveStartupTest&) { EXPECT_EQ(obol::GameData::I().GetTutorialStep(), 0); }},
        {"a folder in the main file's place", [](Layout& f) { f.writeMain = false; }, kBackupCoins,
         "not a regular file", [](const std::string&) { fs::create_directory(MainPath()); },
         [](SaveStartupTest&) {
             EXPECT_TRUE(fs::is_regular_file(MainPath()));  // the autosave writes it again
             ASSERT_EQ(KeptAside(MainPath()).size(), 1u);
             EXPECT_TRUE(fs::is_directory(KeptAside(MainPath())[0]));
         }},
        {"a FIFO in the main file's place", [](Layout& f) { f.writeMain = false; }, kBackupCoins,
         "not a regular file", [](const std::string&) { ASSERT_EQ(::mkfifo(MainPath().c_str(), 0600), 0); },
         [](SaveStartupTest&) { EXPECT_TRUE(fs::is_regular_file(MainPath())); }},
        {"a folder in the backup's place", [](Layout& f) { f.writeBackup = false; }, kMainCoins,
         "is written without a new backup", [](const std::string&) { fs::create_directory(BackupPath()); },
         [](SaveStartupTest& t) {
             // Every later backed-up save still writes the main file, and says so only once.
             obol::GameData::I().AddSoftCurrency(1);
             t.h.Step(testsupport::FramesFor(5.5));
             EXPECT_EQ(StoredGameData(MainPath())->value("SoftCurrency", -1), kMainCoins + 1);
             EXPECT_EQ(t.h.log().Count("is written without a new backup"), 1);
         }},
        {"a lost device id: the files were scrambled with another one",
         [](Layout& f) { f.key = "the-lost-device-id"; }, 0, "cannot be read and has no readable backup",
         nullptr,
         [](SaveStartupTest& t) {
             // Both unreadable files are kept aside before they are written over or replaced.
             ASSERT_EQ(KeptAside(MainPath()).size(), 1u);
             obol::GameData::I().AddSoftCurrency(1);
             t.h.Step(testsupport::FramesFor(5.5));
             ASSERT_EQ(KeptAside(BackupPath()).size(), 1u);
             for (const std::string& kept : {KeptAside(MainPath())[0], KeptAside(BackupPath())[0]}) {
                 std::string plain = ReadRaw(kept);
                 SaveGameManager::Scramble(plain, "the-lost-device-id");
                 auto dict = LoadGameDictionary::FromJson(plain);
                 ASSERT_TRUE(dict) << kept;
                 EXPECT_TRUE(dict->Find("SaveGameData"));
             }
             EXPECT_EQ(t.h.log().Count("kept aside as"), 2);
         }},
    };

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Layout f{realMain, realBackup, h.deviceId(), true, true, std::nullopt};
        c.damage(f);
        Lay(f);
        if (c.onDisk) c.onDisk(Folder());
        h.log().Clear();

        ASSERT_TRUE(BootToMainMenu());
        EXPECT_TRUE(obol::GameManager::I().inited());
        EXPECT_EQ(obol::GameData::I().GetSoftCurrency(), c.coinsShown);
        // The next autosave (the load marks every record changed) keeps the best copy on the disk.
        h.Step(testsupport::FramesFor(5.5));
        EXPECT_TRUE(SomeFileHoldsCoins(c.coinsShown));
        if (*c.logged)
            EXPECT_TRUE(h.log().Contains(c.logged));
        else
            EXPECT_FALSE(h.log().Contains("[SaveGameManager]"));
        if (c.check) c.check(*this);
        // No log line carries a whole stored value.
        for (const std::string& line : h.log().Lines()) EXPECT_LT(line.size(), 600u) << line.substr(0, 200);
        Restart();
    }
}

}  // namespace
