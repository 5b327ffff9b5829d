#pragma once
// A small fighter table and story for the player-data tests, and a fixed clock.
#include <gtest/gtest.h>

#include <memory>

#include "framework/Utility.h"
#include "game/config/ConfigDataManager.h"
#include "game/config/ConfigStoryMode.h"
#include "game/config/GlobalInfo.h"
#include "game/data/GameData.h"
#include "services/TrackingManager.h"
#include "tests/support/Harness.h"

namespace gamedatatest {

inline obol::ConfigFighterRecord Fighter(int id, obol::CurrencyType type, int price) {
    obol::ConfigFighterRecord r;
    r.id = id;
    r.name = "fighter" + std::to_string(id);
    r.price_type = type;
    r.unlock_price = price;
    return r;
}

inline const Corvid::DateTime kNow = Corvid::DateTime::FromYmd(2026, 12, 27, 13, 0, 0);

struct GameDataTest : ::testing::Test {
    testsupport::Harness h;
    obol::GameData& gd = obol::GameData::I();
    int missions = 5;

    void SetUp() override {
        // The start scene's holder of the story, which the player data checks progress against.
        testsupport::Place<obol::GlobalInfo>("GlobalInfo");
        testsupport::Place<obol::TrackingManager>();  // the analytics the record's changes reach
        Corvid::Utility::SetClockForTests([] { return kNow; });
        auto table = std::make_shared<obol::ConfigFighter>();
        using obol::CurrencyType;
        table->records = {Fighter(0, CurrencyType::OBOL, 0),     Fighter(1, CurrencyType::OBOL, 500),
                          Fighter(2, CurrencyType::ADS, 3),      Fighter(3, CurrencyType::REAL_MONEY, 499),
                          Fighter(4, CurrencyType::DIAMOND, 50), Fighter(16, CurrencyType::OBOL, 0)};
        obol::ConfigDataManager::configFighter = table;
        SetMissions(missions);
        gd.ResetCurrentBooster();
    }
    void TearDown() override {
        Corvid::Utility::SetClockForTests(nullptr);
        obol::ConfigDataManager::ResetForTests();
    }
    void SetMissions(int n) {
        missions = n;
        auto story = std::make_shared<obol::ConfigStoryMode>();
        story->Data.resize(static_cast<size_t>(n));
        story->SetID();
        obol::GlobalInfo::I()._ConfigStoryMode = story;
    }
    /// Loads the record text and clears the changed flag, as a save would.
    void Load(const std::string& text) {
        gd.SetData(text);
        gd.SetDataChanged(false);
    }
};

}  // namespace gamedatatest
