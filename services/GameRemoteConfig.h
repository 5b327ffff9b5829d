#pragma once
// GameRemoteConfig: the game's remote keys, their defaults and their effects. Reached through
// GameRemoteConfigSingleton::I(). Its properties are read and written on the main thread only.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "framework/Singleton.h"
#include "services/HostedRemoteConfig.h"

namespace obol {

class GameRemoteConfig : public HostedRemoteConfig {
    OBOL_COMPONENT(GameRemoteConfig)
public:
    static constexpr const char* PREBATTLE_ADS = "prebattle_ads";
    static constexpr const char* MAX_TRIAL_PER_DAY = "max_trial";
    static constexpr const char* MIN_VERSION = "min_version";
    static constexpr const char* SHOW_CHARACTER_IN_MAINMENU = "show_character_in_main_menu";
    static constexpr const char* CASINO_RATE = "casino_rate";

    bool PreBattleAdsFeature = true;
    int64_t MaxTrialPerDay = 1;
    int64_t MinVersion = 0;  ///< the running version number once awake
    bool ShowCharacterInMainMenu = true;
    /// Always true; the choice screens and result popups show the banner only while it holds.
    bool BannerAdsFeature() const { return true; }

    void OnBeforeAwake() override;
    void Awake() override;
    void SetupDefaultConfig() override;
    void UpdateGameParams() override;

    /// The eight lucky-wheel chances of a "casino_rate" text, or nothing (with a log line)
    /// when it is malformed: not exactly 8 ';'-separated integers, a part outside
    /// [0, 100000], or a sum other than 100000. Texts of 10 characters or fewer are ignored.
    static std::optional<std::vector<int>> ParseCasinoRate(const std::string& text);

    engine::Routine CRNewVersionPopup();
};

/// The registered GameRemoteConfig (it registers itself when it wakes).
class GameRemoteConfigSingleton : public Corvid::SceneInstance<GameRemoteConfig> {};

}  // namespace obol
