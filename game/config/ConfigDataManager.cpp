#include "game/config/ConfigDataManager.h"

#include <algorithm>

#include "engine/resources/Resources.h"
#include "game/config/GlobalInfo.h"

namespace obol {

OBOL_REGISTER_COMPONENT(ConfigDataManager)
void ConfigDataManager::DescribeFields(engine::ComponentType<ConfigDataManager>&) {}

namespace {
// Requests a table once, then waits a frame at a time while it is absent. The asset is not
// requested again: a missing table keeps start-up waiting, by design.
template <typename T>
engine::Routine CRLoadTable(const char* path, std::shared_ptr<const T>& slot) {
    slot = engine::Resources::Load<T>(path);
    while (!slot) co_await engine::NextFrame{};
}
}  // namespace

void ConfigDataManager::Init(std::function<void()> callBack) {
    if (mInitDone) {
        if (callBack) callBack();
        return;
    }
    StartRoutine(ProgressLoadConfig(std::move(callBack)));
}

engine::Routine ConfigDataManager::ProgressLoadConfig(std::function<void()> callBack) {
    if (mInitDone) {
        if (callBack) callBack();
        co_return;
    }
    co_await CRLoadTable<ConfigBattleMap>(kBattleMapPath, configBattleMap);

    {
        auto fighters = engine::Resources::Load<ConfigFighter>(kFighterPath);
        while (!fighters) co_await engine::NextFrame{};
        // The cached table was created non-const by its loader; this is the one place that
        // writes its derived fields, before anyone else may read them.
        std::const_pointer_cast<ConfigFighter>(fighters)->UpdateGlobalStat(GlobalInfo::I().HeroBackgroundColor);
        configFighter = fighters;
        BuildFighterLists();
    }

    co_await CRLoadTable<ConfigAI>(kAIPath, configAI);
    co_await CRLoadTable<ConfigDailyMission>(kDailyMissionPath, configDailyMission);

    availableFighters.clear();
    for (const auto& r : configFighter->records) availableFighters.push_back(r.id);

    mInitDone = true;
    if (callBack) callBack();
}

void ConfigDataManager::BuildFighterLists() {
    for (auto& list : fightertypeList) list.clear();
    for (const auto& r : configFighter->records) {
        int t = static_cast<int>(r.price_type);
        if (t >= 0 && t < kCurrencyTypeCount) fightertypeList[static_cast<size_t>(t)].push_back(&r);
    }
    for (auto& list : fightertypeList)
        std::stable_sort(list.begin(), list.end(), [](const ConfigFighterRecord* a, const ConfigFighterRecord* b) {
            return a->unlock_price < b->unlock_price;
        });
}

void ConfigDataManager::ResetForTests() {
    configBattleMap.reset();
    configFighter.reset();
    configAI.reset();
    configDailyMission.reset();
    availableFighters.clear();
    for (auto& list : fightertypeList) list.clear();
}

CORVID_RUN_STATE("ConfigDataManager tables", &ConfigDataManager::ResetForTests);

}  // namespace obol
