#pragma once
// DailyGiftPopup ("Popup/DailyGiftPopup"): the daily-gift calendar, one tile per gift day. Today's
// gift is claimed once, plain or doubled by a rewarded video (a fighter is never doubled); a
// future fighter gift the player already owns shows the day's alternative gift. The calendar's
// progress is DailyTaskManager's; a claim goes through DailyTaskManager::ClaimDailyReward, which
// grants nothing unless a gift is due.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Vector.h"
#include "engine/resources/ComponentRegistry.h"
#include "framework/ui/BaseUIComp.h"
#include "framework/ui/BaseUIMenu.h"
#include "game/data/RewardData.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace obol {

struct ConfigDailyReward;

/// One gift day's tile.
class DailyGiftItem : public Corvid::BaseUIComp {
    OBOL_COMPONENT(DailyGiftItem)
  public:
    engine::Ref<engine::Image> Background;
    /// One node per reward type, in RewardType value order (template key "RewardType").
    std::vector<engine::Ref<engine::GameObject>> RewardTypeNode;
    /// Amount labels by reward type (the currency types have one).
    std::vector<engine::Ref<engine::Text>> RewardAmount;
    /// Pictures by reward type; index 2 shows the fighter's portrait.
    std::vector<engine::Ref<engine::Image>> RewardImage;
    engine::Ref<engine::Text> ClaimText;
    engine::Ref<engine::GameObject> ClaimedFade;
};

class DailyGiftPopup : public Corvid::BaseUIMenu {
    OBOL_COMPONENT(DailyGiftPopup)
  public:
    std::vector<engine::Ref<DailyGiftItem>> DailyGift;
    engine::Ref<engine::Button> ButtonClaim;
    engine::Ref<engine::Button> ButtonClaimAds;
    engine::Color CurrentClaimTextColor = engine::Color::White();
    engine::Color CurrentClaimAmountTextColor = engine::Color::White();
    engine::Color NormalClaimTextColor = engine::Color::White();
    engine::Color NormalClaimAmountTextColor = engine::Color::White();
    std::string CurrentBackgroundSprite;
    std::string SpecialBackgroundSprite;
    std::string ClaimedBackgroundSprite;

    void Awake() override;
    void Init(const Corvid::UIParams& initParams) override;
    /// Presses ButtonClaim: the plain gift, then close.
    void HandleSafeChoice() override;

    /// Fills the tiles: past days faded and "CLAIMED", today's highlighted, the others "DAY n".
    void UpdateUI();
    void OnClaim();
    void ShowAdsDoubleReward();
    /// Today's gift as shown (none once the calendar is exhausted).
    const std::optional<RewardData>& CurrentReward() const { return mCacheCurrentReward; }

  private:
    const ConfigDailyReward* mConfig = nullptr;
    std::optional<RewardData> mCacheCurrentReward;
};

}  // namespace obol
