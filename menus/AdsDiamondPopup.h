#pragma once
// AdsDiamondPopup ("Popup/AdsDiamondPopup"): one offer of diamonds for one rewarded video, shown
// as "x5" with a first-time bonus of 10 (15 granted). Whatever the video's outcome, the main
// menu's ad-diamond promo is switched off for the run and the popup closes.
#include "engine/core/Object.h"
#include "engine/resources/ComponentRegistry.h"
#include "framework/ui/BaseUIMenu.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace obol {

class AdsDiamondPopup : public Corvid::BaseUIMenu {
    OBOL_COMPONENT(AdsDiamondPopup)
  public:
    static constexpr int kShownAmount = 5;
    static constexpr int kFirstTimeBonus = 10;

    engine::Ref<engine::Button> ButtonYes;
    engine::Ref<engine::Button> ButtonNo;
    /// Both optional.
    engine::Ref<engine::Text> RewardAmount;
    engine::Ref<engine::Text> FirstTimeBonus_Amount;

    void Awake() override;
    void OnEnable() override;
    /// Presses ButtonNo.
    void HandleSafeChoice() override;

    /// The offer's labels. The argument is ignored.
    void UpdateUI(bool aaa = false);
    /// The yes button: "No Reward Ads" without a video, else the video.
    void ShowAds();
};

}  // namespace obol
