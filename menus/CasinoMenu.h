#pragma once
// CasinoMenu ("CasinoMenu"): the lucky wheel. Eight prize slots turn under a pointer; the player
// spins once for free every FreeCooldownTime seconds, for CasinoSpinCost soft currency, for a
// rewarded video, or ten times at once for CasinoSpin10XCost diamonds. Every spin counts towards
// the saved spin counter, which unlocks the CASINO-priced fighters of the milestone strip.
//
// The slot tables live in memory for the life of the process: a slot whose fighter is owned (or
// whose ads-removed prize is had) is replaced in place by the replacement table's prize, and once
// no such slot is left the wheel shows the replacement table itself. The draw always reads the
// chances of the starting table; the remote configuration may replace them.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/tween/Tween.h"
#include "framework/ui/BaseUIComp.h"
#include "framework/ui/BaseUIMenu.h"
#include "game/data/GameEnums.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
class Transform;
}  // namespace engine

namespace obol {

struct ConfigFighterRecord;

/// One prize on the wheel (or in the ten-spin list): a node per reward type, one shown.
class CasinoRewardItem : public Corvid::BaseUIComp {
    OBOL_COMPONENT(CasinoRewardItem)
  public:
    /// One node per reward type, in RewardType value order (template key "_RewardType").
    std::vector<engine::Ref<engine::GameObject>> RewardTypeNode;
    /// Amount labels by reward type; a type without one shows no number.
    std::vector<engine::Ref<engine::Text>> RewardAmount;
    /// Pictures by reward type; index 2 shows the fighter's full portrait.
    std::vector<engine::Ref<engine::Image>> RewardImage;

    /// Shows the prize: its type's node only, the amount in decimal, a fighter's portrait.
    void SetReward(RewardType type, int amount);
};

class CasinoMenu : public Corvid::BaseUIMenu {
    OBOL_COMPONENT(CasinoMenu)
  public:
    static constexpr int RewardCharacterID = 15;
    static constexpr int RewardCharacterID2 = 3;
    static constexpr int CasinoSpinCost = 30;
    static constexpr int CasinoSpin10XCost = 60;
    static constexpr int TotalChance = 100000;
    static constexpr int FreeCooldownTime = 14400;
    static constexpr int kSlotCount = 8;
    static constexpr int kTenSpinCount = 10;
    /// Seconds the wheel turns; the ten-spin's prizes are granted after kTenSpinClaimDelay.
    static constexpr float kSpinDuration = 5.5f;
    static constexpr float kTenSpinClaimDelay = 3.0f;
    /// Width of a full milestone bar, in canvas units.
    static constexpr float kBonusBarWidth = 1194.0f;
    static constexpr int kNoNextReward = 999999999;

    enum class SpinType : int { FreeSpin = 0, DiamondSpin = 1, VideoSpin = 2, OboloSpin = 3 };
    static const char* ToString(SpinType t);

    /// One wheel slot. Slots are shared: every holder sees a change made in place.
    struct CasinoRewardConfig {
        RewardType type;
        int originAmount;
        int chance;
        CasinoRewardConfig(RewardType t, int amount, int c) : type(t), originAmount(amount), chance(c) {}
        int amount() const { return originAmount; }
        /// Replaces the prize; the chance stays.
        void ChangeReward(RewardType t, int amount) {
            type = t;
            originAmount = amount;
        }
    };
    using Table = std::array<std::shared_ptr<CasinoRewardConfig>, kSlotCount>;

    /// The starting table (its chance column is the one the draw reads) and the replacement.
    static Table& CharacterCasino();
    static Table& CurrencyCasino();
    /// The table the wheel shows and pays from: null until the first wheel screen is made.
    static Table* CurrentRewards();
    /// Writes newRates[i] into the chance of slot i of the starting table, for every i below
    /// both the array's length and the table's 8 slots. The remote configuration validates the
    /// rates before it calls this.
    static void UpdatePercentage(const std::vector<int>& newRates);
    /// The slot a draw r in [0, TotalChance) falls on: the first whose running chance sum
    /// exceeds r, else slot 7.
    static int SlotForDraw(int r);
    /// One uniform draw over the starting table's chances.
    static int RandomReward();
    /// Ten independent draws, in order.
    static std::array<int, kTenSpinCount> Spin10X();

    /// The milestone fighters: every CASINO-priced fighter, by sort priority (built once a run).
    static const std::vector<const ConfigFighterRecord*>& CasinoSpecialReward();
    /// The first milestone not both reached and owned, or null.
    static const ConfigFighterRecord* CasinoNextSpecialReward();
    /// That milestone's unlock_price, or kNoNextReward.
    static int NextRewardCondition();

    std::vector<engine::Ref<CasinoRewardItem>> RewardItem;
    engine::Ref<engine::RectTransform> RotateObject;
    engine::Ref<engine::Button> BackButton;
    engine::Ref<engine::Button> FreeButton;
    engine::Ref<engine::Button> SoftCurrencyButton;
    /// Ten spins; the ten-spin popup presses it to spin again.
    engine::Ref<engine::Button> HardCurrencyButton;
    engine::Ref<engine::Button> AdsButton;
    engine::Ref<engine::Text> SoftCurrencyPrice;
    engine::Ref<engine::Text> HardCurrencyPrice;
    engine::Ref<engine::Text> FreeCountdown;
    engine::Ref<engine::RectTransform> CasinoCircle;
    engine::Ref<engine::RectTransform> BackgroundCircle;
    std::vector<engine::Ref<engine::Image>> BonusCharColor;
    std::vector<engine::Ref<engine::Image>> BonusCharImage;
    std::vector<engine::Ref<engine::GameObject>> BonusCharClaimed;
    std::vector<engine::Ref<engine::Text>> BonusCharIndex;
    engine::Ref<engine::Text> SpecialRewardProgressText;
    /// Its parent is the whole milestone strip.
    engine::Ref<engine::Button> SpecialRewardClaimButton;
    engine::Ref<engine::RectTransform> BonusProgressFill;
    /// The pointer over the wheel (optional): it flicks as each slot border passes it.
    engine::Ref<engine::Transform> PointerObject;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void Init(const Corvid::UIParams& initParams) override;
    /// Ignored while spinning; otherwise refreshes the slots, plays BACK and closes.
    void Pop() override;
    /// Presses BackButton.
    void HandleSafeChoice() override;

    /// Replaces owned special slots in place, picks the shown table and fills the slot widgets.
    void UpdateReward();
    /// Starts the wheel's turn to forceReward (a draw when below 0). A fake spin only turns.
    void RequestSpin(SpinType spinType, int forceReward, bool fakeSpin);
    /// The video spin: "No Reward Ads" without a video; an earned video spins once.
    void ShowAds();
    /// Grants the plain prize.
    void ChoseNormalReward(RewardType type, int amount);
    /// The doubling video: double for an earned one, the plain prize for any other outcome.
    void ShowAdsDoubleReward(RewardType type, int amount);
    /// The spin buttons and the free-spin countdown. The argument is ignored (it matches the
    /// rewarded-availability event).
    void UpdateButtons(bool aaa = false);
    void InitSpecialReward();
    /// The milestone bar, marks, text and claim button; hides the strip once nothing is left.
    void UpdateSpecialRewardProgress();
    void UpdateNewSpecialReward() { UpdateSpecialRewardProgress(); }
    /// The bar's width = percent x kBonusBarWidth.
    void FillSpecialProgress(float percent);

    bool IsSpinning() const { return mIsSpinning; }
    /// The slot the last spin turned to (-1 before any).
    int LastSlot() const { return mLastSlot; }
    /// The turn of the last spin: the wheel's rotation when it started and where it stops.
    float SpinStartAngle() const { return mSpinFrom; }
    float SpinTargetAngle() const { return mSpinTo; }

  private:
    void OnFreePressed();
    void OnSoftPressed();
    void OnTenPressed();
    void OnClaimSpecialPressed();
    void CountSpins(int n);
    /// Grants a single spin's prize (after a short beat), offering the doubling video.
    engine::Routine CRGetReward(int slot);
    /// Grants the ten drawn prizes and opens the ten-spin popup.
    void ClaimTenSpin(const std::array<int, kTenSpinCount>& slots);
    /// The prize that lands next: the slot's reward pop.
    void PopSlot(int slot);
    void TickPointer();

    static constexpr int kNoSector = -1000000;

    bool mIsSpinning = false;
    engine::TweenPtr mSpinTween;
    engine::Subscription mAdsSub;
    int mLastSlot = -1;
    float mSpinFrom = 0, mSpinTo = 0;
    int mLastSector = kNoSector;
    /// The wheel's and its backdrop's anchored x on wide screens (from the template).
    std::vector<float> mWideX;
};

}  // namespace obol
