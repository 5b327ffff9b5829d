/*
 * Binds scene data to the shared settings object and completes whatever the scene left out.
 * DescribeFields maps data keys to members; Awake expects those values to be in place, stores the
 * layer numbers, has FillDefaults load the gaps and then numbers the story missions. Lists are
 * judged by emptiness, so a partly filled one is kept as it is, except for the hero colours, which
 * are checked for length. The getters hand out pointers that this object keeps alive.
 */
#include "game/config/GlobalInfo.h"

#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace obol {

OBOL_REGISTER_COMPONENT(GlobalInfo)
CORVID_RUN_STATE("GlobalInfo layer numbers", [] {
    // Statics outlive the component, so a new run puts them back to the values they have before
    // Awake.
    GlobalInfo::PlayerMask = -1;
    GlobalInfo::NPCMask = -1;
    GlobalInfo::IgnoreRaycastMask = -1;
});

namespace {
std::shared_ptr<ConfigStoryMode> LoadStory(const std::string& path) {
    // The cached asset is created non-const by its loader; GlobalInfo is its one writer
    // (mission numbering on wake), so the const can be dropped safely.
    return std::const_pointer_cast<ConfigStoryMode>(engine::Resources::Load<ConfigStoryMode>(path));
}

// The folder is joined as given and must end in a slash: "UI/Icons/" and "node_won" make
// "UI/Icons/node_won".
std::vector<std::string> Paths(const char* folder, std::initializer_list<const char*> names) {
    std::vector<std::string> out;
    for (const char* n : names) out.push_back(std::string(folder) + n);
    return out;
}
}  // namespace

void GlobalInfo::DescribeFields(engine::ComponentType<GlobalInfo>& t) {
    t.Field("GreyMaterial", &GlobalInfo::GreyMaterial)
        .Field("GhostMaterial", &GlobalInfo::GhostMaterial)
        .Asset("_ConfigDailyReward", &GlobalInfo::_ConfigDailyReward)
        .Custom("_ConfigStoryMode",
                [](GlobalInfo& g, const engine::json& j, engine::BuildContext&) {
                    // Goes through LoadStory because this member is non-const, while the loader
                    // returns a const asset.
                    g._ConfigStoryMode = LoadStory(j.get<std::string>());
                })
        .Custom("_ConfigGameMode",
                [](GlobalInfo& g, const engine::json& j, engine::BuildContext&) {
                    // Clearing first makes a repeated read replace the list. Paths must follow
                    // GameMode order, as GetConfigGameMode uses the position as the mode number;
                    // one that fails to load still adds a null entry, so later modes keep their
                    // places.
                    g._ConfigGameMode.clear();
                    for (const auto& p : j.get<std::vector<std::string>>())
                        g._ConfigGameMode.push_back(engine::Resources::Load<ConfigGameMode>(p));
                })
        .Field("CurrencyIcon", &GlobalInfo::CurrencyIcon)
        .Field("RewardIcon", &GlobalInfo::RewardIcon)
        .Field("TournamentNodeStatus", &GlobalInfo::TournamentNodeStatus)
        .Field("MissionIconSprites", &GlobalInfo::MissionIconSprites)
        .Field("LevelCompleteRankSprites", &GlobalInfo::LevelCompleteRankSprites)
        .Field("TournamentWinColor", &GlobalInfo::TournamentWinColor)
        .Field("TournamentLoseColor", &GlobalInfo::TournamentLoseColor)
        .Field("HeroBackgroundColor", &GlobalInfo::HeroBackgroundColor);
}

std::string GlobalInfo::GameModePath(GameMode mode) { return std::string("DataTable/ConfigGameMode/") + ToString(mode); }

std::vector<engine::Color> GlobalInfo::DefaultHeroBackgroundColors() {
    // Positions are the colorIndex values 0 to 4 from ConfigFighter::UiInfoFor, so order and count
    // must match that switch.
    return {
        engine::Color(0.36f, 0.55f, 0.78f, 1),  // free and lucky-wheel fighters
        engine::Color(0.86f, 0.66f, 0.24f, 1),  // soft currency
        engine::Color(0.62f, 0.38f, 0.86f, 1),  // diamonds
        engine::Color(0.30f, 0.72f, 0.52f, 1),  // rewarded videos
        engine::Color(0.88f, 0.34f, 0.38f, 1),  // real money
    };
}

void GlobalInfo::FillDefaults() {
    if (!_ConfigDailyReward) _ConfigDailyReward = engine::Resources::Load<ConfigDailyReward>(kDailyRewardPath);
    if (!_ConfigStoryMode) _ConfigStoryMode = LoadStory(kStoryModePath);
    // All or nothing: a single entry from the scene stops this loop, and the remaining modes are
    // not filled in.
    if (_ConfigGameMode.empty())
        for (int m = 0; m < kGameModeCount; ++m)
            _ConfigGameMode.push_back(engine::Resources::Load<ConfigGameMode>(GameModePath(static_cast<GameMode>(m))));
    // The names run in CurrencyType order, whose first two values agree with RewardType.
    if (CurrencyIcon.empty())
        CurrencyIcon = Paths("UI/Icons/", {"currency_obol", "currency_diamond", "currency_ads", "currency_win",
                                           "currency_money", "currency_spin"});
    if (RewardIcon.empty())
        RewardIcon = Paths("UI/Icons/", {"reward_obol", "reward_diamond", "reward_character", "reward_noads"});
    if (TournamentNodeStatus.empty())
        TournamentNodeStatus = Paths("UI/Icons/", {"node_ahead", "node_won", "node_lost"});
    // Gives 7 * 4 = 28 paths, with map * 4 + kind as the index: "mission_2_normal_reached" is at 2
    // * 4 + 2 = 10.
    if (MissionIconSprites.empty()) {
        // Four per map of six missions, plus one set for the coming-soon node after the last map.
        for (int map = 0; map < 7; ++map)
            for (const char* kind : {"boss_reached", "boss_locked", "normal_reached", "normal_locked"})
                MissionIconSprites.push_back("UI/Icons/mission_" + std::to_string(map) + "_" + kind);
    }
    if (LevelCompleteRankSprites.empty())
        LevelCompleteRankSprites = Paths("UI/Icons/", {"stars_0", "stars_1", "stars_2", "stars_3"});
    // UiInfoFor can ask for index 4, hence five. A shorter list is replaced whole, so three scene
    // colours are dropped rather than topped up.
    if (HeroBackgroundColor.size() < 5) {
        engine::Log::Error("[GlobalInfo] HeroBackgroundColor needs five colours, has {}; using the defaults",
                           HeroBackgroundColor.size());
        HeroBackgroundColor = DefaultHeroBackgroundColors();
    }
}

void GlobalInfo::Awake() {
    PlayerMask = engine::LayerMask::NameToLayer("PLAYER");
    NPCMask = engine::LayerMask::NameToLayer("NPC");
    IgnoreRaycastMask = engine::LayerMask::NameToLayer("Ignore Raycast");
    FillDefaults();
    // Follows FillDefaults so that a story loaded there is numbered too. The pointer is still null
    // when that load failed.
    if (_ConfigStoryMode) _ConfigStoryMode->SetID();
}

const ConfigGameMode* GlobalInfo::GetConfigGameMode(GameMode mode) const {
    int i = static_cast<int>(mode);
    // The index is tested before the slot is read; an index in range can still hold a null entry
    // from a failed load.
    if (i < 0 || i >= static_cast<int>(_ConfigGameMode.size()) || !_ConfigGameMode[static_cast<size_t>(i)]) {
        engine::Log::Error("[GlobalInfo] no settings for game mode {}", i);
        return nullptr;
    }
    return _ConfigGameMode[static_cast<size_t>(i)].get();
}

}  // namespace obol
