#pragma once
// GlobalInfo: the start scene's holder of the game's shared settings: the story, per-mode and
// daily-gift assets, icon and colour sets, materials, the collision layer numbers, shared
// constants and (through ScreenIds) the identifiers screens are pushed by.
//
// It is placed in the start scene with its references set there; placed without them (tests,
// tools), it falls back to the default asset paths below so it is never half-empty.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vector.h"
#include "engine/resources/ComponentRegistry.h"
#include "framework/Singleton.h"
#include "game/config/ConfigDailyReward.h"
#include "game/config/ConfigGameMode.h"
#include "game/config/ConfigStoryMode.h"
#include "game/config/ScreenIds.h"
#include "game/data/GameEnums.h"

namespace obol {

/// The screen identifiers (ScreenIds) read as GlobalInfo::UIMenuMain and so on too.
class GlobalInfo : public Corvid::SingletonComponent<GlobalInfo>, public ScreenIds {
    OBOL_COMPONENT(GlobalInfo)
public:
    // ---- default asset paths (used when the scene sets none) ----
    static constexpr const char* kDailyRewardPath = "DataTable/ConfigDailyReward";
    static constexpr const char* kStoryModePath = "DataTable/ConfigStoryMode";
    /// "DataTable/ConfigGameMode/" + the GameMode name.
    static std::string GameModePath(GameMode mode);

    // ---- set on the scene object ----
    std::string GreyMaterial = "Materials/Grey";
    std::string GhostMaterial = "Materials/Ghost";
    std::shared_ptr<const ConfigDailyReward> _ConfigDailyReward;
    /// Owned for writing: waking numbers its missions.
    std::shared_ptr<ConfigStoryMode> _ConfigStoryMode;
    /// Indexed by GameMode.
    std::vector<std::shared_ptr<const ConfigGameMode>> _ConfigGameMode;
    // Sprite resource paths.
    std::vector<std::string> CurrencyIcon;             ///< by RewardType OBOL, DIAMOND
    std::vector<std::string> RewardIcon;               ///< by RewardType
    std::vector<std::string> TournamentNodeStatus;     ///< bracket node frames
    std::vector<std::string> MissionIconSprites;       ///< four per map of six missions
    std::vector<std::string> LevelCompleteRankSprites; ///< by star count 0..3
    engine::Color TournamentWinColor{0.35f, 0.85f, 0.35f, 1};
    engine::Color TournamentLoseColor{0.85f, 0.3f, 0.3f, 1};
    /// Fighter card colours: 0 free, 1 soft currency, 2 diamonds, 3 videos, 4 real money.
    std::vector<engine::Color> HeroBackgroundColor = DefaultHeroBackgroundColors();

    // ---- class-wide values set on wake: layer NUMBERS, not bit masks ----
    static inline int PlayerMask = -1;
    static inline int NPCMask = -1;
    static inline int IgnoreRaycastMask = -1;

    /// Local position of the holder of a fighter's skeleton under its body.
    static inline const engine::Vec3 CharacterOffset{0.0f, -9.0f, 0.0f};

    // ---- shared constants ----
    static constexpr int MaxChar = 1;
    static constexpr int SlowFXChance = 33;
    static constexpr float CharacterScale = 20.0f;
    static constexpr float MinHitColliderX = 7.0f;
    static constexpr float AssistCooldownTime = 5.0f;
    static constexpr float x2DamageTime = 35.0f;

    /// Stores the layer numbers, fills unset asset references from the default paths and
    /// numbers the story missions, before any other code reads them.
    void Awake() override;

    /// The story; null only when its asset is missing.
    ConfigStoryMode* GetConfigStoryMode() const { return _ConfigStoryMode.get(); }
    /// The settings of a mode; null (and a log line) for a mode without an asset.
    const ConfigGameMode* GetConfigGameMode(GameMode mode) const;
    const ConfigDailyReward* GetConfigDailyReward() const { return _ConfigDailyReward.get(); }

    static std::vector<engine::Color> DefaultHeroBackgroundColors();

private:
    void FillDefaults();
};

}  // namespace obol
