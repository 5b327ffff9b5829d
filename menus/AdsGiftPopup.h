#pragma once
// AdsGiftPopup ("Popup/AdsGiftPopup"): a row of three gifts, each claimed with one rewarded
// video, strictly in order. The count claimed is GameData's (saved, never reset); after the
// third gift the row only shows them as claimed.
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/resources/ComponentRegistry.h"
#include "framework/ui/BaseUIMenu.h"
#include "game/data/RewardData.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace obol {

class AdsGiftPopup : public Corvid::BaseUIMenu {
    OBOL_COMPONENT(AdsGiftPopup)
  public:
    /// One entry per gift, index = gift; every list below has one entry per gift too.
    std::vector<RewardData> RewardConfig;
    std::vector<engine::Ref<engine::Text>> RewardAmountText;
    std::vector<engine::Ref<engine::Image>> GoldIcon;
    std::vector<engine::Ref<engine::Image>> DiamondIcon;
    std::vector<engine::Ref<engine::Button>> UseButton;
    /// The claim caption on each button, and the status shown in its place.
    std::vector<engine::Ref<engine::Text>> AdsText;
    std::vector<engine::Ref<engine::Text>> StatusText;
    engine::Ref<engine::Button> BackButton;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Init(const Corvid::UIParams& initParams) override;
    /// Plays BACK, then closes.
    void Pop() override;
    void HandleSafeChoice() override;

    /// The gift row: the next gift claimable, earlier ones "CLAIMED", later ones "LOCK". The
    /// argument is ignored (it matches the rewarded-availability event).
    void UpdateUI(bool aaa = false);
    /// A gift button: one video for the next gift, granted only while a gift is still due.
    void ClaimGift();

  private:
    engine::Subscription mAdsSub;
};

}  // namespace obol
