#pragma once
// IAPStoreAdsItem: a watch-a-video currency tile. One rewarded video grants three times the face
// amount (the face amount itself for a fighter tile); a diamond tile's face amount is always
// AdsDiamondReward. The hosting screen names the ad placement through ParentLocation before
// the player can press it.
#include <string>

#include "engine/core/Object.h"
#include "engine/resources/ComponentRegistry.h"
#include "framework/ui/BaseUIComp.h"
#include "game/data/GameEnums.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace obol {

class IAPStoreAdsItem : public Corvid::BaseUIComp {
    OBOL_COMPONENT(IAPStoreAdsItem)
  public:
    static constexpr int AdsDiamondReward = 5;

    RewardType AdsRewardType = RewardType::OBOL;
    int AdsRewardAmount = 0;
    engine::Ref<engine::Text> ButtonText;
    engine::Ref<engine::Button> PackButton;
    /// Optional: "x" and the face amount.
    engine::Ref<engine::Text> RewardAmount;
    /// Optional: the bonus badge and its amount (twice the face amount).
    engine::Ref<engine::GameObject> FirstTimeBonus_Text;
    engine::Ref<engine::Text> FirstTimeBonus_Amount;

    const std::string& ParentLocation() const { return mParentLocation; }
    void SetParentLocation(std::string location) { mParentLocation = std::move(location); }

    void Awake() override;
    void OnEnable() override;
    /// The argument is ignored (it matches the rewarded-availability event).
    void UpdateUI(bool aaa = false);
    /// The watch button: CLICK, then ShowAds.
    void BuyPack();
    /// "No Reward Ads" without a video at ParentLocation + "_" + the type's name; else the video.
    void ShowAds();
    /// What one earned video grants.
    int GrantedAmount() const;

  private:
    std::string mParentLocation;
};

}  // namespace obol
