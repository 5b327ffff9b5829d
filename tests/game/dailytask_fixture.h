#pragma once
// A small mission table, gift calendar and fighter table for the daily-task tests, a server
// clock the test sets, and a back end that records analytics events.
#include <gtest/gtest.h>

#include <memory>

#include "game/config/ConfigDataManager.h"
#include "game/config/GlobalInfo.h"
#include "game/daily/DailyTaskManager.h"
#include "game/data/GameData.h"
#include "services/TrackingManager.h"
#include "tests/support/Harness.h"
#include "tests/support/RecordingAnalytic.h"

namespace dailytest {

using testsupport::RecordingAnalytic;

inline obol::ConfigDailyMissionRecord Mission(int id, int target, obol::RewardType type, int amount) {
    obol::ConfigDailyMissionRecord m;
    m.id = id;
    m.desciption = "mission " + std::to_string(id);
    m.target = target;
    m.reward_info = obol::RewardData(type, amount);
    return m;
}

/// Server day of the year n (2026 is not a leap year).
inline Corvid::DateTime ServerDay(int n, int hour = 12) { return Corvid::DateTime::FromYmd(2026, 1, 1, hour).AddDays(n - 1); }

struct DailyTaskTest : ::testing::Test {
    testsupport::Harness h;
    obol::GameData& gd = obol::GameData::I();
    bool serverKnown = false;
    Corvid::DateTime serverNow = ServerDay(100);
    std::vector<std::pair<std::string, obol::EventParams>> events;
    int missionEvents = 0, giftEvents = 0;
    std::vector<engine::Subscription> subs;

    void SetUp() override {
        using obol::RewardType;
        // The start scene's managers these tests reach: the settings holder (gift calendar,
        // story), the analytics and the daily tasks themselves.
        testsupport::Place<obol::GlobalInfo>("GlobalInfo");
        testsupport::Place<obol::TrackingManager>();
        testsupport::Place<obol::DailyTaskManager>();
        auto fighters = std::make_shared<obol::ConfigFighter>();
        for (int id = 0; id < 10; ++id) {
            obol::ConfigFighterRecord r;
            r.id = id;
            r.price_type = obol::CurrencyType::OBOL;
            r.unlock_price = id == 0 ? 0 : 100;  // only fighter 0 is owned from the start
            fighters->records.push_back(r);
        }
        obol::ConfigDataManager::configFighter = fighters;
        SetMissionTable({Mission(1, 10, RewardType::OBOL, 100), Mission(2, 1, RewardType::CHARACTER, 5),
                         Mission(5, 3, RewardType::DIAMOND, 2), Mission(6, 2, RewardType::DIAMOND, 4)});
        auto gifts = std::make_shared<obol::ConfigDailyReward>();
        gifts->OriginReward = {{RewardType::OBOL, 100}, {RewardType::CHARACTER, 5}, {RewardType::DIAMOND, 3}};
        gifts->AlternativeReward = {{RewardType::OBOL, 1}, {RewardType::DIAMOND, 7}, {RewardType::DIAMOND, 1}};
        obol::GlobalInfo::I()._ConfigDailyReward = gifts;

        obol::DailyTaskManager::SetClock({[this] { return serverKnown; }, [this] { return serverNow; }});
        auto& tm = obol::TrackingManager::I();
        tm.Analytics.clear();
        tm.Analytics.push_back(std::make_unique<RecordingAnalytic>(&events));
        subs.push_back(obol::DailyTaskManager::EventOnDailyMissionUpdated.Subscribe([this] { ++missionEvents; }));
        subs.push_back(obol::DailyTaskManager::EventDailyRewardUpdated.Subscribe([this] { ++giftEvents; }));

        gd.SetData("");
        Load("");
    }
    void TearDown() override {
        subs.clear();
        obol::TrackingManager::I().Analytics.clear();
        obol::DailyTaskManager::SetClock({});
        obol::ConfigDataManager::ResetForTests();
    }

    obol::DailyTaskManager& dt() { return obol::DailyTaskManager::I(); }
    void SetMissionTable(std::vector<obol::ConfigDailyMissionRecord> missions) {
        auto table = std::make_shared<obol::ConfigDailyMission>();
        table->records = std::move(missions);
        obol::ConfigDataManager::configDailyMission = table;
    }
    /// Loads the record text, clears the changed flag as a save would, and the event counts.
    void Load(const std::string& text) {
        dt().SetData(text);
        dt().SetDataChanged(false);
        missionEvents = giftEvents = 0;
        events.clear();
    }
    /// The server answers with day n and the reset is checked.
    void GoToServerDay(int n) {
        serverKnown = true;
        serverNow = ServerDay(n);
        dt().CheckReset();
    }
    std::vector<obol::EventParams> Sent(const std::string& name) const {
        std::vector<obol::EventParams> out;
        for (const auto& e : events)
            if (e.first == name) out.push_back(e.second);
        return out;
    }
};

}  // namespace dailytest
