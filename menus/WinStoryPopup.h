#pragma once
// WinStoryPopup ("Popup/WinStoryPopup"): ends a won story mission. It rates the win with 0 to 3
// stars from the player's remaining HP, shows both sides' fighters, offers the mission's reward
// on the first clear only (a currency with a doubling video, or a fighter, which from mission 10
// on needs a video), saves the story progress and the best star rank, and returns to the story
// map (BattleLeave) or goes straight on to the next mission or a replay through the VS screen.
// The back key does nothing here.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "game/data/RewardData.h"
#include "menus/BattleLeave.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace obol {

class WinStoryPopup : public BattlePopup {
    OBOL_COMPONENT(WinStoryPopup)
  public:
    /// From this mission id on a fighter reward needs a video.
    static constexpr int kVideoFighterMission = 10;

    engine::Ref<engine::Image> StoryRankImage;
    std::vector<std::string> LevelCompleteRankSprites;  ///< by star count 0..3
    engine::Ref<engine::Button> ExitButton, AdsButton;
    engine::Ref<engine::Text> TextExitButton, TextAdsButton;
    /// Optional further controls: the next mission and a replay.
    engine::Ref<engine::Button> NextButton, ReplayButton;
    /// Fighter panels: the first half the player's side, the second half the opponent's.
    std::vector<engine::Ref<engine::GameObject>> CharacterAvatarObj;
    std::vector<engine::Ref<engine::Image>> HeroBackground, HeroImage;
    std::vector<engine::Ref<engine::GameObject>> DeadIcon;
    std::vector<engine::Ref<engine::Text>> HeroName;
    /// 0 the normal reward, 1 the doubled (or video) reward; slots are type + 3 x area.
    std::vector<engine::Ref<engine::GameObject>> RewardArea, RewardTypeObject;
    std::vector<engine::Ref<engine::Image>> RewardImage;
    std::vector<engine::Ref<engine::Text>> RewardAmount;
    std::vector<std::string> GoldSprites, DiamondSprites;  ///< 0 normal area, 1 doubled area

    /// The stars of the mission just won.
    static inline int sMissionStar = 0;
    /// Set while the story-win leave runs.
    static inline bool sIsUnloadScene = false;

    void Init(const Corvid::UIParams& initParams) override;

    /// Stars for alive HP out of total maximum HP: 3 above two thirds (integer division), 2
    /// above a third, 1 above 0.
    static int StarsFor(int alive, int total);
    /// sMissionStar from the player side's fighters.
    static void CalculateMissionStar();
    /// Story progress (first clear of the furthest mission), the best rank, the hosted score.
    static void SaveStoryMode();

    void ChooseNormalReward();
    void ChooseDoubleReward();
    /// Offers the reward's video question when one is on offer (true), else false.
    bool TryClaimReward();
    void ToStoryMenu();
    void NextMission();
    void Replay();
    void OnExitClicked();
    void OnNextClicked();
    void OnRebornClicked();

    const std::optional<RewardData>& reward() const { return mReward; }
    bool viewAdsReward() const { return mViewAdsReward; }

    void Awake() override;

  private:
    void RunNext();
    /// A member call that does nothing once this popup is gone.
    std::function<void()> Bind(void (WinStoryPopup::*fn)());
    void ShowFighters();
    void ShowReward(const RewardData& reward, int missionId);
    void ClaimOnce(int amount);
    /// False (and back to the map) when a trial fighter has no free trial left today.
    bool TrialAllowsAnotherBattle();
    void ToVsScreen();

    std::optional<RewardData> mReward;
    std::function<void()> mNextAction;
    bool mViewAdsReward = false;
    bool mClaimed = false;
};

}  // namespace obol
