#pragma once
// ConfigDataManager: loads the four config tables once per run and derives the fighter lookups
// from them. The start scene places it on its "Managers" object; the tables stay loaded for the
// whole run.
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/resources/ComponentRegistry.h"
#include "framework/Singleton.h"
#include "game/config/ConfigAI.h"
#include "game/config/ConfigBattleMap.h"
#include "game/config/ConfigDailyMission.h"
#include "game/config/ConfigFighter.h"

namespace obol {

class ConfigDataManager : public Corvid::SingletonComponent<ConfigDataManager> {
    OBOL_COMPONENT(ConfigDataManager)
public:
    static constexpr const char* kBattleMapPath = "DataTable/ConfigBattleMap";
    static constexpr const char* kFighterPath = "DataTable/ConfigFighter";
    static constexpr const char* kAIPath = "DataTable/ConfigAI";
    static constexpr const char* kDailyMissionPath = "DataTable/ConfigDailyMission";

    // The loaded tables, shared read-only by everyone once InitDone.
    static inline std::shared_ptr<const ConfigBattleMap> configBattleMap;
    static inline std::shared_ptr<const ConfigFighter> configFighter;
    static inline std::shared_ptr<const ConfigAI> configAI;
    static inline std::shared_ptr<const ConfigDailyMission> configDailyMission;
    /// Every fighter id of the fighter table, in table order.
    static inline std::vector<int> availableFighters;
    /// Fighter records by price type (index = CurrencyType), each sorted by unlock_price.
    static inline std::array<std::vector<const ConfigFighterRecord*>, kCurrencyTypeCount> fightertypeList;

    /// Starts loading the tables on this component. When they are loaded already the callback
    /// runs at once, inside this call, and nothing is loaded again. A table whose asset is
    /// missing holds the loading at that table for good (the tables are required content); its
    /// path is logged once by the resource loader. Callers that need the tables wait for
    /// InitDone.
    void Init(std::function<void()> callBack);
    bool InitDone() const { return mInitDone; }

    /// Forgets the loaded tables (tests only; the game never unloads them).
    static void ResetForTests();

private:
    engine::Routine ProgressLoadConfig(std::function<void()> callBack);
    void BuildFighterLists();

    bool mInitDone = false;
};

}  // namespace obol
