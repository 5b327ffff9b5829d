#pragma once
// BattleManager: the controller of the battle scene. It registers itself when it wakes and
// exists exactly while a battle runs (the autosave and the HUD ask IsInstanceValid()). It sets
// up the stage, both fighters and both sides, runs the fight start, records wins and losses,
// brings survival opponents, grants one revive per battle, passes pause and resume on, and
// keeps the fight clock and the damage factor every hit multiplies by.
#include <functional>
#include <memory>
#include <vector>

#include "battle/BattleInformation.h"
#include "battle/CharacterIndicator.h"
#include "engine/core/Routine.h"
#include "engine/resources/ComponentRegistry.h"
#include "fighters/IBattleController.h"
#include "framework/Singleton.h"
#include "game/stage/MapInfo.h"

namespace obol {

class BaseCharacter;

class BattleManager : public Corvid::ManualSingletonComponent<BattleManager>, public IBattleController {
    OBOL_COMPONENT(BattleManager)
  public:
    /// Survival ends when more than this many roster ids have been used.
    static constexpr int kSurvivalRosterLimit = 3;
    /// Seconds before a survival opponent arrives, and before the beaten one is removed.
    static constexpr float kNewEnemyDelay = 1.0f;
    static constexpr float kOldEnemyCleanup = 3.0f;

    /// The first-battle tutorial, as the battle drives it. The tutorial installs these; unset
    /// means the battle runs without one.
    static inline std::function<void(BaseCharacter* player, BaseCharacter* npc)> StartBattleTutorial;
    static inline std::function<void()> TrackComeBack;

    bool FightStarted = false;
    bool FightEnded = false;
    engine::Ref<CharacterIndicator> P1Indicator;
    engine::Ref<CharacterIndicator> P2Indicator;
    std::shared_ptr<BattleInformation> PlayerInfo;
    std::shared_ptr<BattleInformation> NPCInfo;
    engine::Ref<MapInfo> currentMap;
    /// Fighter ids not yet used in this battle.
    std::vector<int> remainFighters;
    int defeatNumber = 0;
    /// Seconds to the next damage step; -1 when disarmed.
    float x2DamageTimeCount = -1;
    bool IsReborned = false;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    /// Called once the battle scene is the active scene: clears the clock and the fight flags,
    /// then runs the battle start (tables, HUD, set-up, the optional interstitial, fight start).
    void StartActionPhase();
    /// The set-up: sides, stage, fighters, KI pools, indicators, camera. Public for tests.
    void InitBattle();
    /// The KI pools (the player's unless reinit; the enemy's always; the KI booster fills the
    /// player's) and the mirror-match indicators.
    void Init2ndTime(bool reinit);
    /// The fight-start sequence (prepare, charge, FIGHT banner, idle).
    void StartFightSequence();
    /// The HUD's banner has played: the first battle's tutorial begins, the fighters enter
    /// their idle state, the pause button shows and the fight clock runs.
    void StartFightCallback();
    /// The tutorial's last message was closed: the fight start runs again.
    void OnDoneTutorial();

    // ---- IBattleController ----
    void BattleEnd(bool isWin) override;
    bool CheckEndSurvivalMode() const override;
    void ShowNewEnemy() override;
    void ActEndFight(bool isPlayerWin) override;

    int GetDefeatNumber() const { return defeatNumber; }
    bool CanReborn() const { return !IsReborned; }
    /// The one revive of the battle: the player's side returns at half HP and the fight starts
    /// again. Later calls do nothing.
    void Reborn();
    void OnPause();
    void OnResume();
    /// Plays the fighter's charging animation in its KI colour (looping, not forced).
    static void SwitchChargeColor(BaseCharacter* person);

    float GlobalDamageModifier() const { return _GlobalDamageModifier; }
    float FightTime() const { return mFightTime; }

    /// The stage row this battle uses: a uniform draw, or the story mission's MapId, taken
    /// modulo the row count. -1 with no rows.
    static int ChooseMapRow(int rowCount);
    /// Whether the pre-battle interstitial is asked for (remote switch, an even draw, and the
    /// game's own interstitial rule).
    static bool WantsPreBattleAd();
    /// 50 + the rounded maxKI of every fighter of the side.
    static int SideMaxKi(const BattleInformation& side);

  private:
    engine::Routine CRStartActionPhase();
    engine::Routine CRStartFight();
    engine::Routine CRShowNewEnemy();
    void CreatePlayer();
    void CreateNPC();
    void CreateSide(const std::vector<int>& ids, const char* shell,
                    const std::shared_ptr<BattleInformation>& own,
                    const std::shared_ptr<BattleInformation>& enemy, engine::Transform* spawn);
    void ChooseStage();

    float _GlobalDamageModifier = 1;
    /// An ending recorded by BattleEnd that the HUD has not yet been handed.
    bool mEndPending = false;
    bool mEndIsWin = false;
    float mFightTime = 0;
};

}  // namespace obol
