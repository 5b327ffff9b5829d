#pragma once
// WinPopup ("Popup/WinPopup"): ends every won battle outside story mode, and a survival run that
// ended with at least one opponent defeated. It shows the mode's reward (survival: from the
// opponents defeated), grants it through GameData::ClaimReward, offers a video that doubles a
// currency reward, and then leaves the battle (BattleLeave, run on the game manager). A
// tournament match grants nothing here: the bracket hears the win and the popup leaves at once.
// A moment after it opens it may ask for a store rating or offer the fighter just tried.
#include <vector>

#include "engine/core/Object.h"
#include "game/data/GameEnums.h"
#include "menus/BattleLeave.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace obol {

class WinPopup : public BattlePopup {
    OBOL_COMPONENT(WinPopup)
  public:
    /// Seconds of game time before the rating prompt or the trial offer.
    static constexpr float kFollowUpDelay = 0.0001f;

    engine::Ref<engine::Button> ButtonNormal, ButtonSkip, ButtonAds, ButtonRequireAds;
    std::vector<engine::Ref<engine::Image>> RewardIcon;
    /// By RewardType: the large picture of the reward; element 0's parent is the picture group.
    std::vector<engine::Ref<engine::Image>> AdsRewardImage;
    engine::Ref<engine::Text> NormalRewardText, AdsRewardText, ContentText;

    /// Set while the win leave runs: the claim, skip and back key do nothing then.
    static inline bool sIsUnloadScene = false;

    void Init(const Corvid::UIParams& initParams) override;
    /// The back key: skip when the skip button shows, else claim when the claim button shows.
    void HandleSafeChoice() override;
    /// The doubled reward through a rewarded video.
    void ShowAds();
    /// Leaves towards the fighter selection (nothing while a leave runs).
    void ToMainMenu();

    RewardType rewardType() const { return mRewardType; }
    int rewardAmount() const { return mRewardAmount; }
    bool viewAdsReward() const { return mViewAdsReward; }

    /// The survival reward of this run: GetObolReward_Survival's table for the battle's defeat
    /// count and the opponent side's dead fighters.
    static int GetObolReward_Survival();
    /// The table: amount A of type T, d opponents defeated, x of the opponent side dead.
    static int SurvivalReward(int amount, RewardType type, int defeated, float deadOpponents);
    /// The video's item label for a reward ("x2_OBOL", "hero_7", "CUSTOM").
    static std::string VideoItem(RewardType type, int amount);
    /// The locked fighter the player just tried: offered for purchase, and, when today's free
    /// trials are used up, the come-back-tomorrow message after declining.
    static void CheckFreeTryPromo();
    /// The rating prompt after the 3rd, 6th and 9th win while never rated, else the trial offer;
    /// run a moment after a win popup opened.
    static void ScheduleFollowUp();
    static void ShowFollowUp();

    void Awake() override;

  private:
    void ClaimNormal();
    void Skip();
    void SetShownParent(const engine::Ref<engine::Button>& b, bool shown);

    RewardType mRewardType = RewardType::OBOL;
    int mRewardAmount = 0;
    bool mViewAdsReward = false;
};

}  // namespace obol
