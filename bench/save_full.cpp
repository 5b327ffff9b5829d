// One full save of the game's five records with a backup, as the autosave does after a change:
// every record is serialised, the container built and scrambled, written through a temporary
// file and rotated into place. The disk flush is left out (it measures the disk, not the game).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <unistd.h>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/device/Device.h"
#include "framework/save/SaveGameManager.h"
#include "game/config/ConfigDataManager.h"
#include "game/config/GlobalInfo.h"
#include "game/data/GameData.h"

namespace {

// A record shaped like the other owners' records ("ads", "tournament", "dailytask", "tracking").
class BenchRecord : public Corvid::ISaveData {
public:
    explicit BenchRecord(nlohmann::ordered_json r) : record(std::move(r)) {}
    nlohmann::ordered_json record;
    bool changed = true;
    nlohmann::ordered_json GetData() override { return record; }
    void SetData(const std::string&) override {}
    void RegisterSaveData() override {}
    bool GetDataChanged() const override { return changed; }
    void SetDataChanged(bool c) override { changed = c; }
};

nlohmann::ordered_json Ints(int n, int v) { return nlohmann::ordered_json(std::vector<int>(static_cast<size_t>(n), v)); }

void BM_SaveFullWithBackup(benchmark::State& state) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("obol-bench-save-" + std::to_string(getpid()));
    fs::create_directories(dir);
    auto& options = engine::Application::options();
    options.dataDir = dir.string();
    options.deviceId = "bench-device-4f9a1c2e7b";
    engine::Device::ResetCache();

    // A roster of 20 fighters and a story of 36 missions, as the shipped content has.
    auto table = std::make_shared<obol::ConfigFighter>();
    for (int id = 0; id < 20; ++id) {
        obol::ConfigFighterRecord r;
        r.id = id;
        r.price_type = id % 3 == 0 ? obol::CurrencyType::OBOL : obol::CurrencyType::DIAMOND;
        r.unlock_price = id % 3 == 0 ? 0 : 100 * id;
        table->records.push_back(r);
    }
    obol::ConfigDataManager::configFighter = table;
    auto story = std::make_shared<obol::ConfigStoryMode>();
    story->Data.resize(36);
    story->SetID();
    // The start scene's holder of the story, placed as the scene places it.
    engine::GameObject::Create("GlobalInfo")->AddComponent<obol::GlobalInfo>()->_ConfigStoryMode = story;

    auto& gd = obol::GameData::I();
    gd.SetData("");
    for (int id = 0; id < 20; ++id) gd.IsUnlockedFighter(id);
    gd.SetStoryModeProgress(20);
    gd.AddSoftCurrency(123456);

    nlohmann::ordered_json ads = {{"RemoveAds", false}, {"RewardAdsViewed", 42}};
    nlohmann::ordered_json tournament = {{"CurrentRound", 2}, {"PlayerFighterIds", Ints(1, 16)},
                                         {"Difficult", 1},    {"Round0", Ints(16, 3)},
                                         {"Round1", Ints(8, 3)}, {"Round2", Ints(4, 3)},
                                         {"Round3", Ints(2, -1)}, {"Round4", Ints(1, -1)}};
    nlohmann::ordered_json daily = {{"LastDay", 361},          {"MissionProgress", Ints(5, 2)},
                                    {"MissionClaimed", Ints(5, 0)}, {"FreeTrialUsed", 1},
                                    {"DailyRewardClaimed", 4},  {"DailyRewardTaken", true}};
    nlohmann::ordered_json tracking = {{"SessionNumber", 57}, {"LastPauseTime", 63900000000.5}};
    BenchRecord a(ads), t(tournament), d(daily), tr(tracking);

    auto& mgr = Corvid::SaveGameManager::I();
    mgr.Reset();
    mgr.SetFlushToDisk(false);
    mgr.RegisterMandatoryData("ads", &a);
    mgr.RegisterMandatoryData("tournament", &t);
    mgr.RegisterMandatoryData("dailytask", &d);
    mgr.RegisterMandatoryData("tracking", &tr);
    gd.RegisterSaveData();

    for (auto _ : state) {
        gd.SetDataChanged(true);  // one change makes every record be written
        if (!mgr.Save(true, true, true)) state.SkipWithError("save failed");
    }
    mgr.Reset();
    fs::remove_all(dir);
}
BENCHMARK(BM_SaveFullWithBackup)->Unit(benchmark::kMicrosecond);

}  // namespace
