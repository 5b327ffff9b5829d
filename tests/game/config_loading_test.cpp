// ConfigDataManager's start-up loading and GlobalInfo's wake-up.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Layers.h"
#include "engine/resources/Resources.h"
#include "game/config/ConfigDataManager.h"
#include "game/config/GlobalInfo.h"
#include "tests/support/Harness.h"

using namespace obol;
namespace fs = std::filesystem;

namespace {

// The loaded tables are static members of ConfigDataManager and outlive a test, so they are reset
// on both sides of each one. Otherwise a test could find tables that another had loaded.
struct LoadingTest : ::testing::Test {
    testsupport::Harness h;
    void SetUp() override { ConfigDataManager::ResetForTests(); }
    void TearDown() override { ConfigDataManager::ResetForTests(); }
    /// The loader and the settings holder its fighter table reads, as the start scene has them.
    static ConfigDataManager& PlaceLoader() {
        // GlobalInfo has to be there before loading derives the fighter values. It is placed only
        // when none is valid, so a test may call this repeatedly, once per loader, and keep a
        // single holder.
        if (!GlobalInfo::IsInstanceValid()) testsupport::Place<GlobalInfo>("GlobalInfo");
        return testsupport::Place<ConfigDataManager>();
    }
};

TEST_F(LoadingTest, LoadsEveryTableAndDerivesTheLookups) {
    // A counter rather than a flag, so that a callback run twice would also fail the test.
    int calls = 0;
    PlaceLoader().Init([&] { ++calls; });
    ASSERT_TRUE(h.StepUntil([] { return ConfigDataManager::I().InitDone(); }, 10));
    EXPECT_EQ(calls, 1);
    ASSERT_TRUE(ConfigDataManager::configBattleMap && ConfigDataManager::configFighter &&
                ConfigDataManager::configAI && ConfigDataManager::configDailyMission);
    const auto& fighters = ConfigDataManager::configFighter->records;
    // The loop below indexes both lists with the same i, so a size mismatch has to end the test
    // here.
    ASSERT_EQ(ConfigDataManager::availableFighters.size(), fighters.size());
    for (size_t i = 0; i < fighters.size(); ++i) EXPECT_EQ(ConfigDataManager::availableFighters[i], fighters[i].id);

    // Checking the type of each entry shows that none is in the wrong list. The total then catches
    // a fighter that was left out or listed twice.
    size_t listed = 0;
    for (int t = 0; t < kCurrencyTypeCount; ++t) {
        const auto& list = ConfigDataManager::fightertypeList[static_cast<size_t>(t)];
        listed += list.size();
        for (size_t i = 0; i < list.size(); ++i) {
            EXPECT_EQ(static_cast<int>(list[i]->price_type), t);
            if (i > 0) {
                // Each list runs from cheap to expensive, and equal prices may stand next to each
                // other.
                EXPECT_LE(list[i - 1]->unlock_price, list[i]->unlock_price);
            }
        }
    }
    EXPECT_EQ(listed, fighters.size());
    // A positive spread shows that loading also computed the roster statistics, and that the
    // table's fighters do not all share one HP value.
    EXPECT_GT(ConfigFighter::DeltaHp, 0);
    EXPECT_LE(ConfigFighter::MinHp, ConfigFighter::MaxHp);
}

TEST_F(LoadingTest, InitAfterLoadingCallsBackAtOnceWithoutLoadingAgain) {
    // The callback is optional: Init accepts null and still finishes loading.
    PlaceLoader().Init(nullptr);
    ASSERT_TRUE(h.StepUntil([] { return ConfigDataManager::I().InitDone(); }, 10));
    // Holding this shared pointer keeps the first table alive, so a new table could not reuse its
    // address and make the comparison below pass by accident.
    auto table = ConfigDataManager::configFighter;
    engine::Resources::ClearCache();  // a second load would now build a new table object
    int calls = 0;
    ConfigDataManager::I().Init([&] { ++calls; });
    EXPECT_EQ(calls, 1);  // inside Init, before any frame
    EXPECT_EQ(ConfigDataManager::configFighter, table);
}

// With one table absent, loading stops at it for good: the path is logged once, the tables
// after it are never requested, and the callback never runs.
TEST_F(LoadingTest, MissingTableHoldsLoadingAndIsLoggedOnce) {
    // The order in which the tables load. The checks below rely on it: the table at position p is
    // set exactly when the missing one comes later than p.
    const char* order[] = {"ConfigBattleMap", "ConfigFighter", "ConfigAI", "ConfigDailyMission"};
    for (int missing = 0; missing < 4; ++missing) {
        SCOPED_TRACE(order[missing]);
        // The static tables and the previous loader object both go before the next pass, so each
        // pass starts from nothing loaded. The first pass may find no loader to destroy.
        ConfigDataManager::ResetForTests();
        if (ConfigDataManager* previous = ConfigDataManager::instance())
            engine::GameObject::DestroyImmediate(previous->gameObject());
        std::string root = testsupport::Harness::MakeTempDir("obol-tables");
        std::string src = testsupport::Harness::SourceDir() + "/assets";
        // Without the recursive option this copies just the files directly inside CharacterInfo.
        // DataTable is copied with its subfolders.
        fs::copy(src + "/CharacterInfo", root + "/CharacterInfo");
        fs::copy(src + "/DataTable", root + "/DataTable", fs::copy_options::recursive);
        fs::remove(root + "/DataTable/" + std::string(order[missing]) + ".json");
        engine::Resources::SetRoot(root);
        // Cleared after the setup, so the counts below belong to this pass alone.
        h.log().Clear();

        bool called = false;
        PlaceLoader().Init([&] { called = true; });
        // Enough steps for a loader that retried to log the path again, or for one that skipped
        // the gap to finish.
        h.Step(30);
        EXPECT_FALSE(called);
        EXPECT_FALSE(ConfigDataManager::I().InitDone());
        std::string path = std::string("DataTable/") + order[missing];
        EXPECT_EQ(h.log().Count(path), 1);
        for (int later = missing + 1; later < 4; ++later)
            EXPECT_EQ(h.log().Count(std::string("DataTable/") + order[later]), 0);
        // With ConfigAI missing (position 2), the battle maps and fighters are set and configAI
        // stays null.
        EXPECT_EQ(static_cast<bool>(ConfigDataManager::configBattleMap), missing > 0);
        EXPECT_EQ(static_cast<bool>(ConfigDataManager::configFighter), missing > 1);
        EXPECT_EQ(static_cast<bool>(ConfigDataManager::configAI), missing > 2);
        // Empty even when the fighter table did load, because the lookups are derived only once
        // the last table is in.
        EXPECT_TRUE(ConfigDataManager::availableFighters.empty());
        fs::remove_all(root);
    }
}

TEST_F(LoadingTest, GlobalInfoStoresLayerNumbersAndNumbersTheStory) {
    // The names must be set before the scene loads, since GlobalInfo looks the layers up as it
    // wakes.
    engine::LayerMask::SetLayerName(8, "PLAYER");
    engine::LayerMask::SetLayerName(9, "NPC");
    ASSERT_TRUE(h.LoadScene(0));
    GlobalInfo& g = GlobalInfo::I();
    EXPECT_EQ(g.gameObject()->name(), "GlobalInfo");  // the scene's, not one made on demand
    // Despite their names these fields hold layer numbers, not bit masks: 8 here, not 1 << 8 =
    // 256. Code that needs a mask has to shift first.
    EXPECT_EQ(GlobalInfo::PlayerMask, 8);
    EXPECT_EQ(GlobalInfo::NPCMask, 9);
    EXPECT_EQ(GlobalInfo::IgnoreRaycastMask, 2);
    ConfigStoryMode* story = g.GetConfigStoryMode();
    ASSERT_NE(story, nullptr);
    for (size_t i = 0; i < story->Data.size(); ++i) EXPECT_EQ(story->Data[i].MissionID, static_cast<int>(i));
    for (int m = 0; m < kGameModeCount; ++m) EXPECT_NE(g.GetConfigGameMode(static_cast<GameMode>(m)), nullptr);
    // A value outside the known modes gives null instead of reading past the stored configs.
    EXPECT_EQ(g.GetConfigGameMode(static_cast<GameMode>(7)), nullptr);
    ASSERT_NE(g.GetConfigDailyReward(), nullptr);
    // UiInfoFor hands out colour indexes up to 4, for real money, so the scene needs at least five
    // colours.
    EXPECT_GE(g.HeroBackgroundColor.size(), 5u);
    // Layer names are shared by the whole process, so they are put back for later tests.
    engine::LayerMask::ResetNames();
}

}  // namespace
