#pragma once
// DailyTaskPopup ("Popup/DailyTaskPopup"): one row per daily mission (description, reward,
// progress bar and "{0}/{1}", a claim button or the claimed mark). A claim may be doubled by a
// rewarded video (never a fighter reward); once every mission is claimed the list gives way to a
// refresh button that resets the missions for one video. The missions are DailyTaskManager's;
// the popup keeps no state of its own.
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/resources/ComponentRegistry.h"
#include "framework/ui/BaseUIComp.h"
#include "framework/ui/BaseUIMenu.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace obol {

/// One mission row.
class DailyTaskPopup_Item : public Corvid::BaseUIComp {
    OBOL_COMPONENT(DailyTaskPopup_Item)
  public:
    engine::Ref<engine::Text> TaskDescription;
    engine::Ref<engine::Text> PriceText;
    engine::Ref<engine::Image> PriceIcon;
    engine::Ref<engine::Image> ProgressBar;
    engine::Ref<engine::Text> ProgressText;
    engine::Ref<engine::Button> ClaimButton;
    engine::Ref<engine::Text> ClaimedText;
    engine::Ref<engine::GameObject> UnClaimObject;
    /// The mission this row shows (0 for a row beyond the table).
    int MissionId = 0;
};

class DailyTaskPopup : public Corvid::BaseUIMenu {
    OBOL_COMPONENT(DailyTaskPopup)
  public:
    /// The rows placed in the popup, in table order; rows beyond the table stay hidden.
    std::vector<engine::Ref<DailyTaskPopup_Item>> Items;
    engine::Ref<engine::Button> RefreshTasks;
    engine::Ref<engine::Button> BackButton;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Init(const Corvid::UIParams& initParams) override;
    /// Closes, then plays BACK.
    void Pop() override;
    void HandleSafeChoice() override;

    void UpdateAdsButton(bool available);
    /// Progress, claimed marks and claim buttons of every row; the refresh button instead of the
    /// list once every mission is claimed.
    void UpdateUI();
    void ShowAdsDoubleReward(int missionId);
    void ShowAdsRefreshTask();
    /// The rows bound to missions, in table order.
    const std::vector<DailyTaskPopup_Item*>& Rows() const { return mItemList; }

  private:
    void OnClaimPressed(int missionId);
    std::vector<DailyTaskPopup_Item*> mItemList;
    engine::Subscription mMissionSub;
};

}  // namespace obol
