#pragma once
// ChooseFighterMenu ("ChooseFighter", Menu layer): the fighter for the coming battle. A grid of
// every fighter (owned first, each group in the table's sort order), a selection slot with the
// focused fighter's portrait, name, stats and bars, then either Fight (owned), or the buy row
// and, a limited number of times a day, a trial fight unlocked by a rewarded video. Outside the
// tournament and training modes three boosters can be switched on for the coming battle.
//
// Fight stores the player's fighter, then enters the tournament and opens its ladder, or picks
// the opponent by mode and opens the VS screen "PreBattle" above this screen.
#include <optional>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector.h"
#include "framework/ui/BaseUIMenu.h"
#include "game/data/BattleSelection.h"

namespace engine {
class Button;
class Text;
class Image;
class Transform;
}  // namespace engine

namespace obol {

class FighterChooseAvatar;
class ConfigFighterRecord;

class ChooseFighterMenu : public Corvid::BaseUIMenu {
    OBOL_COMPONENT(ChooseFighterMenu)
  public:
    static constexpr const char* kIdentifier = "ChooseFighter";

    /// Set when the player watched the free-trial video for a locked fighter; memory only. The
    /// VS screen clears it when it consumes the trial.
    static constexpr bool& FreeTryAdsActivated = gSession.battle.FreeTryAdsActivated;
    /// An opponent chosen in the debug picker; its first entry is taken once by the next Fight.
    static inline std::optional<std::vector<int>> sSelectCharacters;

    std::vector<engine::Ref<FighterChooseAvatar>> Fighter;
    engine::Ref<engine::Button> FightButton;
    engine::Ref<engine::Text> FightButtonText;
    engine::Ref<engine::Button> FreeTry_FightButton;
    engine::Ref<engine::Button> BackButton;
    engine::Ref<engine::Text> TrialCooldownText;
    /// One per CurrencyType; the parent object of BuyButton[0] is the buy row.
    std::vector<engine::Ref<engine::Button>> BuyButton;
    std::vector<engine::Ref<engine::Text>> PriceText;
    engine::Ref<engine::Transform> P1;
    std::vector<engine::Ref<engine::Image>> BigAvatar;
    std::vector<engine::Ref<engine::Text>> NameText;
    std::vector<engine::Ref<engine::Image>> BGSelectedCharacterSmallAvatar;
    std::vector<engine::Ref<engine::Image>> SelectedCharacterSmallAvatar;
    engine::Ref<engine::Text> StateHpText;
    engine::Ref<engine::Text> StateDmgText;
    engine::Ref<engine::Text> StateKiText;
    engine::Ref<engine::Image> StatHpBar;
    engine::Ref<engine::Image> StatDmgBar;
    engine::Ref<engine::Image> StatKiBar;
    engine::Color BorderNormalColor{1, 1, 1, 1};
    engine::Color BorderSelectedColor{1, 0.8f, 0.2f, 1};
    engine::Color BorderLockedColor{0.35f, 0.35f, 0.4f, 1};
    /// Per BoosterType.
    std::vector<engine::Ref<engine::Text>> BoosterRemainText;
    std::vector<engine::Ref<engine::Text>> BoosterButtonText;
    /// The parent of the parent of BoosterUseButton[0] is the booster panel.
    std::vector<engine::Ref<engine::Button>> BoosterUseButton;
    engine::Ref<engine::Button> CheatButton;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Init(const Corvid::UIParams& initParams) override;
    /// Builds with the development aids: F8 opens the debug opponent picker. Otherwise the
    /// screen has no per-frame work (the base hook takes it off the update list).
    void Update() override;
    void HandleSafeChoice() override;

    void OnAvatarPressed(int id);
    void OnTrialPressed();
    void OnFightPressed();
    void OnBackPressed();
    void OnBuyPressed();
    void OnUseBooster(int type);

    int SelectedId() const { return mSelectedId[0]; }
    bool FreeTryAvailable() const { return mFreeTryAvailable; }
    /// The avatar showing a fighter, or null.
    FighterChooseAvatar* AvatarOf(int id) const;

    /// A stat bar's fill: clamp01((value - min) * 0.9 / delta + 0.1); full when delta is 0.
    static float StatFill(int value, int min, int delta);
    /// The opponent for a player's fighter given the first draw in [0, record count): the draw
    /// itself, or on a collision p + 1 (p < 6 or p > 18) or p - 1 (6 <= p <= 18). A result that
    /// is not a fighter of the table, or that is the player's own, is replaced by a uniform draw
    /// among the table's other fighters (the player's own only when the table has no other).
    static int PickOpponent(int player, int draw);
    /// "Next Trial: hh:mm:ss" to the next server day.
    static std::string TrialCooldownLabel(double secondsToReset);

  private:
    void Sort();
    void Focus(int id);
    void Refresh();
    void UpdateSelectButton();
    void UpdateBuyRow();
    void UpdateBoosters();
    engine::GameObject* BuyRow() const;
    engine::GameObject* BoosterPanel() const;
    bool ComputeFreeTry() const;
    engine::Routine CRUpdateTrialCooldown();

    std::vector<int> mSelectedId{-1, -1};
    int mCurrentIndex = -1;
    std::vector<int> mAvailableId;
    bool mFreeTryAvailable = false;
    std::vector<engine::Subscription> mSubs;
};

}  // namespace obol
