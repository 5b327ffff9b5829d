#pragma once
// StoryModeMenu ("StoryModeMenu", Menu layer): the map of story missions. Nodes up to the
// player's story progress are open, the rest locked; an open node opens the mission popup
// (stage, the two fighters, the reward) and Next goes on to the fighter selection. A cleared
// mission whose reward fighter is still locked offers that fighter for a rewarded video.
//
// CurrentMission is the mission of the coming or running story battle, read by the fighter
// selection, the battle set-up and the result screens; memory only.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "framework/ui/BaseUIMenu.h"
#include "game/config/StoryModeMission.h"
#include "game/data/BattleSelection.h"

namespace engine {
class Button;
class Text;
class Image;
}  // namespace engine

namespace obol {

class StoryModeMissionItem;

class StoryModeMenu : public Corvid::BaseUIMenu {
    OBOL_COMPONENT(StoryModeMenu)
  public:
    /// The story mission of the coming or running story battle (unset until a story screen or
    /// the first launch picks one). Setting it has no other effect.
    static constexpr std::optional<StoryModeMission>& CurrentMission = gSession.battle.CurrentMission;
    static void SetNextMission(const StoryModeMission& nextConfig) { CurrentMission = nextConfig; }

    std::vector<engine::Ref<StoryModeMissionItem>> StoryMission;
    engine::Ref<StoryModeMissionItem> TemplateStoryMission;
    std::vector<engine::Ref<engine::GameObject>> DotObjs;
    std::vector<engine::Ref<engine::GameObject>> UnlockedMapImage;
    engine::Ref<engine::GameObject> CurrentMissionIndicatorObj;
    engine::Ref<engine::Button> BackButton;
    engine::Ref<engine::Button> NextButton;
    engine::Ref<engine::GameObject> MiniPopup;
    engine::Ref<engine::Image> MissionMapBackground;
    std::vector<std::string> MapSprite;
    engine::Ref<engine::Text> MapLevelText;
    /// Indexed by RewardType.
    std::vector<engine::Ref<engine::GameObject>> RewardObject;
    std::vector<engine::Ref<engine::Text>> RewardAmount;
    std::vector<engine::Ref<engine::Image>> RewardImage;
    std::vector<engine::Ref<engine::Image>> LeftCharacter;
    std::vector<engine::Ref<engine::Image>> RightCharacter;
    engine::Ref<engine::GameObject> BonusProgressBackground;
    engine::Ref<engine::Button> SpecialRewardClaimButton;

    void Awake() override;
    void Init(const Corvid::UIParams& initParams) override;
    void HandleSafeChoice() override;

    void OnMapClicked(int mapIndex);
    void OnConfirm();
    void OnBack();
    /// The rewarded video for a cleared mission's locked reward fighter.
    void ShowAds(RewardType type, int amount);

    int LastDotCheck() const { return mLastDotCheck; }
    bool PopupShown() const;

  private:
    void ClosePopup();
    void PlacePortrait(engine::Image* img, const std::string& sprite);
    StoryModeMissionItem* NodeOf(int missionId) const;
    int mLastDotCheck = 0;
    std::map<int, std::vector<engine::Ref<engine::Image>>> mDotLineDict;
};

}  // namespace obol
