#pragma once
// BuyFighterPopup ("Popup/BuyFighterPopup"): offers one locked fighter for its price: Yes spends
// soft currency or diamonds, Watch counts a rewarded video toward a video price. Opened by the
// main menu's promo slot and by the win screens after a trial fight.
// Parameters: BuyFighterPopupParams (the fighter, an optional action run after No). Without
// parameters, or with an id the fighter table does not have, the popup logs and closes.
#include <functional>

#include "engine/core/Object.h"
#include "framework/ui/BaseUIMenu.h"
#include "game/config/ScreenParams.h"

namespace engine {
class Text;
class Button;
class Image;
}  // namespace engine

namespace obol {

class ConfigFighterRecord;

class BuyFighterPopup : public Corvid::BaseUIMenuWith<BuyFighterPopupParams> {
    OBOL_COMPONENT(BuyFighterPopup)
  public:
    static constexpr const char* kIdentifier = "Popup/BuyFighterPopup";

    engine::Ref<engine::Text> ContentText;
    engine::Ref<engine::Button> ButtonNo;
    engine::Ref<engine::Button> ButtonYes;
    engine::Ref<engine::Button> AdsButtonYes;
    engine::Ref<engine::Text> PriceText;
    engine::Ref<engine::Text> AdsPriceText;
    engine::Ref<engine::Image> CurrencyImage;
    engine::Ref<engine::Image> CharacterAvatar;

    void Awake() override;
    using BaseUIMenuWith::Init;
    void Init(const BuyFighterPopupParams& params) override;
    void HandleSafeChoice() override;

    void OnNoPressed();
    void OnYesPressed();
    void OnWatchPressed();
    /// The fighter offered, or -1.
    int FighterId() const { return mFighterId; }

  private:
    void WriteAdsPrice();
    int mFighterId = -1;
    std::function<void()> mNoCallback;
};

}  // namespace obol
